#pragma once

#include "domain/quorvane_system/network_settings/wifi_hotspot_mode.h"

#include <QWidget>

#include <memory>

namespace app {
class NetworkSettingsCubit;
class NetworkSettingsState;
} // namespace app

namespace ui {

template <class T> class OmRadioButton;

// The choice between running the controller's own hotspot and joining another Wi-Fi network.
class HotspotModeWidgets : public QWidget
{
    Q_OBJECT
public:
    explicit HotspotModeWidgets(std::shared_ptr<app::NetworkSettingsCubit> cubit, QWidget* parent = nullptr);

    void render(const app::NetworkSettingsState& state);

private:
    QList<OmRadioButton<domain::WifiHotspotMode>*> m_buttons;
};

} // namespace ui
