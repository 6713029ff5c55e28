#pragma once

#include <QWidget>

#include <memory>

class QStackedWidget;

namespace app {
class NetworkSettingsCubit;
class NetworkSettingsState;
} // namespace app

namespace ui {

class InterfaceAddressWidgets;
class OmTabBar;

// A tab per Ethernet interface, labelled with its name, over the panel of the chosen one; only the tab
// bar switches between them. The tabs are made once, for the interfaces of the first state.
class NetworkInterfaceTabs : public QWidget
{
    Q_OBJECT
public:
    NetworkInterfaceTabs(std::shared_ptr<app::NetworkSettingsCubit> cubit,
        const app::NetworkSettingsState& state, QWidget* parent = nullptr);

    void render(const app::NetworkSettingsState& state);
    OmTabBar* tabBar() const { return m_tabBar; }

private:
    OmTabBar* m_tabBar = nullptr;
    QStackedWidget* m_panels;
    QList<InterfaceAddressWidgets*> m_interfaces;
};

} // namespace ui
