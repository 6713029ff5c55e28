#include "presentation/utils/routes/placeholder_page.h"

#include "presentation/utils/routes/route_node.h"
#include "presentation/utils/routes/tabs_router_view.h"

#include <QVBoxLayout>

namespace ui {

PlaceholderPage::PlaceholderPage(AppRouter& router, const RouteNode& node, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(node.name);
    if (!node.hasTabs)
        return;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tabs = new TabsRouterView(router, node, this);
    layout->addWidget(tabs);
    m_tabs = tabs;
}

void PlaceholderPage::pageFocusGained()
{
    if (m_tabs)
        m_tabs->setPageFocus(true);
}

void PlaceholderPage::pageFocusLost()
{
    if (m_tabs)
        m_tabs->setPageFocus(false);
}

} // namespace ui
