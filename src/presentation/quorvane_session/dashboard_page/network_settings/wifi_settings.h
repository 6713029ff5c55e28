#pragma once

#include "presentation/quorvane_session/dashboard_page/network_settings/client_connection_status.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace app {
class NetworkSettingsCubit;
class NetworkSettingsState;
} // namespace app

namespace ui {

class AddressModeWidget;
class AddressWidget;
class HotspotModeWidgets;
class HotspotWifiChannelWidget;
class OmShimmer;
class WifiOnOffWidgets;

// The Wi-Fi section: the switch (with a notice while Wi-Fi is off), then the hotspot's channel or the
// networks to join with the client's address. Shown in the loading look until settings are loaded.
class WifiSettings : public QWidget
{
    Q_OBJECT
public:
    explicit WifiSettings(std::shared_ptr<app::NetworkSettingsCubit> cubit, QWidget* parent = nullptr);

    void render(const app::NetworkSettingsState& state);

private:
    struct ListedNetwork
    {
        QString name;
        int signalQuality;
        ClientConnectionStatus status;

        friend bool operator==(const ListedNetwork&, const ListedNetwork&) = default;
    };

    QWidget* onOffPart();
    QWidget* modePart();
    QWidget* clientPart();
    static QList<ListedNetwork> listedNetworks(const app::NetworkSettingsState& state);
    void showNetworks(const QList<ListedNetwork>& networks);
    void chooseNetwork(const QString& name);

    std::shared_ptr<app::NetworkSettingsCubit> m_cubit;
    OmShimmer* m_shimmer;
    QWidget* m_onOff = nullptr;
    WifiOnOffWidgets* m_switch = nullptr;
    QWidget* m_disabledHint = nullptr;
    QWidget* m_mode = nullptr;
    HotspotModeWidgets* m_hotspotMode = nullptr;
    QWidget* m_channelPart = nullptr;
    HotspotWifiChannelWidget* m_channel = nullptr;
    QWidget* m_client = nullptr;
    QVBoxLayout* m_networks = nullptr;
    AddressModeWidget* m_addressMode = nullptr;
    QWidget* m_manual = nullptr;
    AddressWidget* m_address = nullptr;
    std::optional<QList<ListedNetwork>> m_shownNetworks;
};

} // namespace ui
