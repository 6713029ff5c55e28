#pragma once

#include "application/quorvane_system/network_settings/network_settings_state.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class Hostname;
class NetworkSettingsAdapter;
} // namespace domain

namespace foundation {
class EventBus;
}

namespace app {

// The connected controller's Wi-Fi and Ethernet settings, as loaded and as edited, written back in a fixed
// order; also renames the controller.
class NetworkSettingsCubit : public foundation::Cubit<NetworkSettingsState>
{
public:
    NetworkSettingsCubit(std::shared_ptr<domain::NetworkSettingsAdapter> adapter,
        std::shared_ptr<foundation::EventBus> eventBus);

    QCoro::Task<> loadSettings();
    // Ignored while a save runs. The first failed write ends the save with its error; nothing after it is
    // written. Values the controller refused (`wrongConfiguration`) drop the edits; other failures keep them.
    QCoro::Task<> saveChanges();
    void discardChanges();
    // Tells the bus that the controller record changes: in progress, then finished or failed. Publishes no
    // state of its own.
    QCoro::Task<> changeHostname(domain::Hostname hostname);

    void setWifiEnabled(bool on);
    void setWifiHotspotMode(domain::WifiHotspotMode mode);
    void setWifiChannel(int channel);
    void setWifiAddressMode(domain::AddressMode mode);
    void setWifiClientAddress(domain::NetworkAddress address);
    void setWifiClient(QString ssid, QString password);
    // Replaces the interface of the same name; nothing happens without interfaces.
    void setNetworkInterfaceSettings(domain::NetworkInterfaceSettings settings);

    bool isCurrentlyBusy() const { return state().desiredNetworkSettings().isSaving; }

private:
    void publishEdit(DesiredNetworkSettings desired);

    std::shared_ptr<domain::NetworkSettingsAdapter> m_adapter;
    std::shared_ptr<foundation::EventBus> m_eventBus;
};

} // namespace app
