#pragma once

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace app {
class NetworkSettingsCubit;
class NetworkSettingsState;
} // namespace app

namespace ui {

class InterfaceAddressWidgets;
class NetworkInterfaceTabs;

// The Ethernet section: its title when the controller reported Ethernet settings, then the one interface's
// panel, or a tab per interface when there are several.
class EthernetSettings : public QWidget
{
    Q_OBJECT
public:
    explicit EthernetSettings(std::shared_ptr<app::NetworkSettingsCubit> cubit, QWidget* parent = nullptr);

    void render(const app::NetworkSettingsState& state);

private:
    void rebuild(const app::NetworkSettingsState& state, qsizetype count);

    std::shared_ptr<app::NetworkSettingsCubit> m_cubit;
    QWidget* m_title;
    QVBoxLayout* m_content;
    std::optional<qsizetype> m_count;
    NetworkInterfaceTabs* m_tabs = nullptr;
    InterfaceAddressWidgets* m_single = nullptr;
};

} // namespace ui
