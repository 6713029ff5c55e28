#include "presentation/utils/routes/tabs_router_view.h"

#include "presentation/utils/routes/router_view.h"

namespace ui {

TabsRouterView::TabsRouterView(AppRouter& router, const RouteNode& node, QWidget* parent)
    : QStackedWidget(parent)
    , m_node(node)
    , m_router(router)
{
    setObjectName(node.name + QStringLiteral("Tabs"));
    for (const RouteNode& child : node.children) {
        if (child.isRouter()) {
            m_tabNodes.append(&child);
            m_tabs.append(nullptr);
        }
    }
}

void TabsRouterView::setActiveIndex(int index)
{
    if (index == m_activeIndex || index < 0 || index >= m_tabs.size())
        return;
    if (!mayShow(index)) {
        refuse(index);
        return;
    }
    if (m_activeIndex >= 0)
        m_tabs[m_activeIndex]->setPageFocus(false);
    m_activeIndex = index;
    RouterView* shown = tab(index);
    switchTo(shown);
    shown->setPageFocus(hasPageFocus());
    Q_EMIT activeIndexChanged(index);
}

// The stacked layout turns updates off and back on over the whole tree of every tab around a switch, walking
// all the widgets of the tabs that stay hidden. Its hide and show run in one turn of the event loop and paint
// later anyway: marking this view alone makes the layout take updates as already off.
void TabsRouterView::switchTo(RouterView* shown)
{
    if (!updatesEnabled()) {
        setCurrentWidget(shown);
        return;
    }
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setCurrentWidget(shown);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    update();
}

bool TabsRouterView::showTab(const QString& name)
{
    for (qsizetype index = 0; index < m_tabNodes.size(); ++index) {
        if (m_tabNodes[index]->name == name) {
            setActiveIndex(int(index));
            return true;
        }
    }
    return false;
}

void TabsRouterView::navigatePath(const QStringList& segments)
{
    const auto found = RouterView::match(m_node, segments);
    if (!found)
        return;
    const int index = int(m_tabNodes.indexOf(found->node));
    if (!mayShow(index)) {
        refuse(index);
        return;
    }
    const bool isNew = m_tabs.value(index) == nullptr;
    ensureTab(index, found->rest);
    setActiveIndex(index);
    if (!isNew && !found->rest.isEmpty())
        m_tabs[index]->navigatePath(found->rest);
}

RouterView* TabsRouterView::tab(int index)
{
    return ensureTab(index, {});
}

RouterView* TabsRouterView::ensureTab(int index, const QStringList& segments)
{
    if (!m_tabs[index]) {
        m_tabs[index] = new RouterView(m_router, *m_tabNodes[index]);
        addWidget(m_tabs[index]);
        m_tabs[index]->navigatePath(segments);
    }
    return m_tabs[index];
}

bool TabsRouterView::mayShow(int index)
{
    const RouteNode& tab = *m_tabNodes[index];
    if (!tab.guard)
        return true;
    RouterView* shownIn = RouterView::around(*this);
    return shownIn && tab.guard(*shownIn, PageRouteInfo(tab.name));
}

void TabsRouterView::refuse(int index)
{
    if (m_activeIndex < 0 && index != 0)
        setActiveIndex(0);
}

void TabsRouterView::pageFocusGained()
{
    if (m_activeIndex >= 0)
        m_tabs[m_activeIndex]->setPageFocus(true);
}

void TabsRouterView::pageFocusLost()
{
    if (m_activeIndex >= 0)
        m_tabs[m_activeIndex]->setPageFocus(false);
}

} // namespace ui
