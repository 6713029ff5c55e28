#pragma once

#include <QWidget>

#include <memory>

namespace app {
class NetworkSettingsCubit;
class NetworkSettingsState;
} // namespace app

namespace ui {

template <class T> class OmDropdownButton;

// The hotspot's radio channel: automatic or 1 to 13.
class HotspotWifiChannelWidget : public QWidget
{
    Q_OBJECT
public:
    explicit HotspotWifiChannelWidget(
        std::shared_ptr<app::NetworkSettingsCubit> cubit, QWidget* parent = nullptr);

    void render(const app::NetworkSettingsState& state);

private:
    OmDropdownButton<int>* m_channels;
};

} // namespace ui
