/*
 * Lays a tab bar over a stack with one panel for each interface of the state given at
 * construction. The bar's current index drives the stack directly, without passing through the
 * holder. Render changes neither the tabs nor their labels; it only passes the state on to the
 * panels made here.
 */
#include "presentation/quorvane_session/dashboard_page/network_settings/network_interface_tabs.h"

#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/interface_address_widgets.h"
#include "presentation/utils/om_widgets/centered_tab_bar.h"
#include "presentation/utils/om_widgets/om_tab.h"

#include <QStackedWidget>
#include <QVBoxLayout>

namespace ui {
namespace {

constexpr int panelHeight = 600;

} // namespace

NetworkInterfaceTabs::NetworkInterfaceTabs(
    std::shared_ptr<app::NetworkSettingsCubit> cubit, const app::NetworkSettingsState& state, QWidget* parent)
    : QWidget(parent)
    , m_panels(new QStackedWidget)
{
    setObjectName(QStringLiteral("NetworkInterfaceTabs"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto& interfaces = state.desiredNetworkSettings().interfaces;
    const qsizetype count = interfaces ? interfaces->size() : 0;
    QList<OmTab*> tabs;
    // Tabs and panels are added in the same order, because the connection below uses the tab's
    // index as the panel's index.
    for (qsizetype index = 0; index < count; ++index) {
        tabs.append(new OmTab(std::nullopt, interfaces->at(index).name()));
        auto* panel = new InterfaceAddressWidgets(static_cast<int>(index), cubit);
        m_interfaces.append(panel);
        m_panels->addWidget(panel);
    }
    auto* tabBar = new CenteredTabBar(tabs);
    m_tabBar = tabBar->bar();
    m_panels->setFixedHeight(panelHeight);
    connect(m_tabBar, &OmTabBar::currentChanged, m_panels, &QStackedWidget::setCurrentIndex);
    column->addWidget(tabBar);
    column->addWidget(m_panels);
    render(state);
}

void NetworkInterfaceTabs::render(const app::NetworkSettingsState& state)
{
    // Hidden panels are rendered as well, so a switch of tabs shows current values without another
    // render.
    for (InterfaceAddressWidgets* panel : m_interfaces)
        panel->render(state);
}

} // namespace ui
