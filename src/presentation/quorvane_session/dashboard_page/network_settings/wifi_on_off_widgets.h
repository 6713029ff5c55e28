#pragma once

#include <QWidget>

#include <memory>

namespace app {
class NetworkSettingsCubit;
class NetworkSettingsState;
} // namespace app

namespace ui {

class OmToggleSwitch;

// The Wi-Fi switch with its label.
class WifiOnOffWidgets : public QWidget
{
    Q_OBJECT
public:
    explicit WifiOnOffWidgets(std::shared_ptr<app::NetworkSettingsCubit> cubit, QWidget* parent = nullptr);

    void render(const app::NetworkSettingsState& state);

private:
    OmToggleSwitch* m_switch;
};

} // namespace ui
