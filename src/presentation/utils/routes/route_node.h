#pragma once

#include "presentation/utils/routes/page_route_info.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace ui {

class RouterView;

// Decides whether a navigation to a route goes ahead; it may navigate elsewhere on `router` instead.
using RouteGuard = std::function<bool(RouterView& router, const PageRouteInfo& route)>;

// One entry of the route tree: a page, a nested router (children of its own), or a redirect from a path
// ("*" for any) to another path of the same level.
struct RouteNode
{
    QString name;
    // Relative to the parent; "" is the empty path.
    QString path;
    QList<RouteNode> children;
    RouteGuard guard;
    // Set on a redirect entry.
    bool isRedirect = false;
    QString redirectTo;
    // Each child router is a tab of this node's page, not a page pushed on a stack.
    bool hasTabs = false;

    static RouteNode page(QString name, QString path, RouteGuard guard = {});
    static RouteNode router(QString name, QString path, QList<RouteNode> children);
    static RouteNode redirect(QString from, QString to);
    bool isRouter() const { return !children.isEmpty(); }
};

} // namespace ui
