#pragma once

#include "presentation/utils/routes/page_route_info.h"
#include "presentation/utils/routes/route_node.h"

#include <QHash>
#include <QObject>

#include <functional>

class QWidget;

namespace foundation {
class ServiceLocator;
}

namespace ui {

class RouterView;

// The application's only route table: the named routes, their places in the tree (a root stack, the
// session's tab routers, each with a stack of its pages), the redirects, the devices guard and the guard
// of the administrators' tabs. Every page is built by the builder set for its name; a route without one
// shows an empty page named after it.
class AppRouter : public QObject
{
    Q_OBJECT

public:
    using PageBuilder = std::function<QWidget*(const PageRouteInfo& route, const RouteNode& node)>;

    // `registry` holds the record of the current login (read by the devices guard); the login state that
    // the tab guard reads is the holder provided above the root view.
    explicit AppRouter(foundation::ServiceLocator& registry, QObject* parent = nullptr);
    ~AppRouter() override;

    void setPageBuilder(const QString& name, PageBuilder builder);
    const RouteNode& routeTree() const { return m_tree; }

    // The root stack, showing the initial route.
    RouterView* createRootView(QWidget* parent = nullptr);
    QWidget* buildPage(const RouteNode& node, const PageRouteInfo& route);
    // Writes the one developer-log line of a navigation: the route's name.
    void logNavigation(const QString& name) const;

private:
    RouteNode m_tree;
    QHash<QString, PageBuilder> m_builders;
};

} // namespace ui
