#include "presentation/quorvane_session/dashboard_page/network_settings/network_interface_tabs.h"

#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/interface_address_widgets.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ui {
namespace {

constexpr int panelHeight = 600;

// The one-pixel line under the tab bar.
class TabLine : public QWidget
{
public:
    TabLine() { setFixedHeight(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(
            rect(), ThemeManager::instance().theme().scheme(SchemeColor::secondaryHeader));
    }
};

} // namespace

NetworkInterfaceTabs::NetworkInterfaceTabs(
    std::shared_ptr<app::NetworkSettingsCubit> cubit, const app::NetworkSettingsState& state, QWidget* parent)
    : QWidget(parent)
    , m_tabBar(new OmTabBar)
    , m_panels(new QStackedWidget)
{
    setObjectName(QStringLiteral("NetworkInterfaceTabs"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const auto& interfaces = state.desiredNetworkSettings().interfaces;
    const qsizetype count = interfaces ? interfaces->size() : 0;
    for (qsizetype index = 0; index < count; ++index) {
        m_tabBar->addTab(new OmTab(std::nullopt, interfaces->at(index).name()));
        auto* panel = new InterfaceAddressWidgets(static_cast<int>(index), cubit);
        m_interfaces.append(panel);
        m_panels->addWidget(panel);
    }
    m_panels->setFixedHeight(panelHeight);
    connect(m_tabBar, &OmTabBar::currentChanged, m_panels, &QStackedWidget::setCurrentIndex);
    column->addWidget(m_tabBar);
    column->addWidget(new TabLine);
    column->addWidget(m_panels);
    render(state);
}

void NetworkInterfaceTabs::render(const app::NetworkSettingsState& state)
{
    for (InterfaceAddressWidgets* panel : m_interfaces)
        panel->render(state);
}

} // namespace ui
