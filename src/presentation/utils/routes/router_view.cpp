#include "presentation/utils/routes/router_view.h"

#include "presentation/utils/routes/app_router.h"
#include "presentation/utils/routes/tabs_router_view.h"

namespace ui {
namespace {

void tell(QWidget* page, bool focused)
{
    if (auto* focus = dynamic_cast<PageFocus*>(page))
        focus->setPageFocus(focused);
}

const QString anyPath = QStringLiteral("*");

bool redirectApplies(const RouteNode& redirect, const QStringList& segments)
{
    if (redirect.path == anyPath)
        return !segments.isEmpty();
    return redirect.path.isEmpty() ? segments.isEmpty() : segments.value(0) == redirect.path;
}

QStringList redirectedPath(const RouteNode& redirect, const QStringList& segments)
{
    QStringList target
        = redirect.path == anyPath || redirect.path.isEmpty() ? QStringList {} : segments.mid(1);
    if (!redirect.redirectTo.isEmpty())
        target.prepend(redirect.redirectTo);
    return target;
}

} // namespace

RouterView::RouterView(AppRouter& router, const RouteNode& node, QWidget* parent)
    : QStackedWidget(parent)
    , m_router(router)
    , m_node(node)
{
    setObjectName(node.name.isEmpty() ? QStringLiteral("RootRouter") : node.name);
}

std::optional<RouterView::Match> RouterView::match(const RouteNode& node, QStringList segments)
{
    for (const RouteNode& child : node.children) {
        if (child.isRedirect) {
            if (redirectApplies(child, segments))
                return match(node, redirectedPath(child, segments));
            continue;
        }
        const bool consumes = !child.path.isEmpty();
        if (consumes && segments.value(0) != child.path)
            continue;
        const QStringList rest = consumes ? segments.mid(1) : segments;
        if (child.isRouter() ? match(child, rest).has_value() : rest.isEmpty())
            return Match { &child, rest };
    }
    return std::nullopt;
}

void RouterView::push(const PageRouteInfo& route)
{
    RouterView* target = routerKnowing(route.name());
    if (!target)
        return;
    m_router.logNavigation(route.name());
    target->showPage(*target->child(route.name()), route, {});
}

void RouterView::replace(const PageRouteInfo& route)
{
    RouterView* target = routerKnowing(route.name());
    if (!target)
        return;
    m_router.logNavigation(route.name());
    if (!target->m_entries.isEmpty())
        target->removeTop();
    target->showPage(*target->child(route.name()), route, {});
}

void RouterView::navigateTo(const PageRouteInfo& route)
{
    RouterView* target = routerKnowing(route.name());
    if (!target)
        return;
    m_router.logNavigation(route.name());
    const QStringList names = target->stackNames();
    if (!names.contains(route.name())) {
        target->showPage(*target->child(route.name()), route, {});
        return;
    }
    while (target->stackNames().constLast() != route.name())
        target->removeTop();
}

void RouterView::navigatePath(const QStringList& segments)
{
    const std::optional<Match> found = match(m_node, segments);
    if (!found)
        return;
    if (!m_entries.isEmpty() && m_entries.constLast().route.name() == found->node->name
        && found->node->isRouter()) {
        QWidget* top = m_entries.constLast().page;
        if (auto* nested = qobject_cast<RouterView*>(top))
            nested->navigatePath(found->rest);
        else if (auto* tabs = top->findChild<TabsRouterView*>())
            tabs->navigatePath(found->rest);
        return;
    }
    showPage(*found->node, PageRouteInfo(found->node->name), found->rest);
}

bool RouterView::pop()
{
    if (m_entries.size() <= 1)
        return false;
    removeTop();
    return true;
}

void RouterView::popUntilRoot()
{
    while (pop()) { }
}

QStringList RouterView::stackNames() const
{
    QStringList names;
    for (const Entry& entry : m_entries)
        names.append(entry.route.name());
    return names;
}

QWidget* RouterView::topPage() const
{
    return m_entries.isEmpty() ? nullptr : m_entries.constLast().page;
}

RouterView* RouterView::parentRouter() const
{
    return around(*this);
}

RouterView* RouterView::around(const QWidget& widget)
{
    for (QWidget* ancestor = widget.parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (auto* router = qobject_cast<RouterView*>(ancestor))
            return router;
    }
    return nullptr;
}

void RouterView::pageFocusGained()
{
    tell(topPage(), true);
}

void RouterView::pageFocusLost()
{
    tell(topPage(), false);
}

const RouteNode* RouterView::child(const QString& name) const
{
    for (const RouteNode& candidate : m_node.children) {
        if (!candidate.isRedirect && candidate.name == name)
            return &candidate;
    }
    return nullptr;
}

RouterView* RouterView::routerKnowing(const QString& name)
{
    for (RouterView* router = this; router; router = router->parentRouter()) {
        if (router->child(name))
            return router;
    }
    return nullptr;
}

bool RouterView::showPage(const RouteNode& child, const PageRouteInfo& route, const QStringList& rest)
{
    if (child.guard && !child.guard(*this, route))
        return false;
    if (child.isRouter() && !child.hasTabs) {
        auto* nested = new RouterView(m_router, child);
        add(route, nested);
        nested->navigatePath(rest);
        return true;
    }
    QWidget* page = m_router.buildPage(child, route);
    add(route, page);
    if (auto* tabs = page->findChild<TabsRouterView*>())
        tabs->navigatePath(rest);
    return true;
}

void RouterView::add(const PageRouteInfo& route, QWidget* page)
{
    tell(topPage(), false);
    addWidget(page);
    setCurrentWidget(page);
    m_entries.append(Entry { route, page });
    tell(page, hasPageFocus());
}

void RouterView::removeTop()
{
    const Entry leaving = m_entries.takeLast();
    tell(leaving.page, false);
    // The page below is shown while the leaving one is still current: the stack then hands the keyboard
    // over to it, where removing the current page first leaves it with the hidden page's next widget.
    QWidget* top = topPage();
    if (top)
        setCurrentWidget(top);
    removeWidget(leaving.page);
    leaving.page->deleteLater();
    if (top)
        tell(top, hasPageFocus());
}

} // namespace ui
