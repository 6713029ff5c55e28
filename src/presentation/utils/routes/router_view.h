#pragma once

#include "presentation/utils/routes/page_focus.h"
#include "presentation/utils/routes/page_route_info.h"
#include "presentation/utils/routes/route_node.h"

#include <QList>
#include <QStackedWidget>
#include <QStringList>

#include <optional>

namespace ui {

class AppRouter;

// One stack of pages of a router node. A child that is a router itself is shown as a nested stack; a child
// whose page holds tabs gets its tab routers navigated. The page on top learns when it is covered and
// uncovered.
class RouterView : public QStackedWidget, public PageFocus
{
    Q_OBJECT

public:
    RouterView(AppRouter& router, const RouteNode& node, QWidget* parent = nullptr);

    // Pushes the route on the nearest stack that knows its name.
    void push(const PageRouteInfo& route);
    // Replaces the page on top; the replaced page is gone.
    void replace(const PageRouteInfo& route);
    // Shows the route: pops back to it when it is on the stack, pushes it otherwise.
    void navigateTo(const PageRouteInfo& route);
    // Follows a path of segments from this node ("" segments count as the empty path).
    void navigatePath(const QStringList& segments);
    bool pop();
    void popUntilRoot();

    const RouteNode& node() const { return m_node; }
    QStringList stackNames() const;
    QWidget* topPage() const;
    RouterView* parentRouter() const;
    // The nearest router that `widget` is shown in.
    static RouterView* around(const QWidget& widget);

    void pageFocusGained() override;
    void pageFocusLost() override;

    struct Match
    {
        const RouteNode* node;
        QStringList rest;
    };
    // The child of `node` that `segments` lead to, after redirects, with what is left of them; none when
    // no page at the end matches.
    static std::optional<Match> match(const RouteNode& node, QStringList segments);

private:
    struct Entry
    {
        PageRouteInfo route;
        QWidget* page;
    };

    const RouteNode* child(const QString& name) const;
    RouterView* routerKnowing(const QString& name);
    bool showPage(const RouteNode& child, const PageRouteInfo& route, const QStringList& rest);
    void add(const PageRouteInfo& route, QWidget* page);
    void removeTop();

    AppRouter& m_router;
    const RouteNode& m_node;
    QList<Entry> m_entries;
};

} // namespace ui
