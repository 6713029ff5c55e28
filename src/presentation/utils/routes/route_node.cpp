#include "presentation/utils/routes/route_node.h"

namespace ui {

RouteNode RouteNode::page(QString name, QString path, RouteGuard guard)
{
    return RouteNode { std::move(name), std::move(path), {}, std::move(guard), false, {}, false };
}

RouteNode RouteNode::router(QString name, QString path, QList<RouteNode> children)
{
    return RouteNode { std::move(name), std::move(path), std::move(children), {}, false, {}, false };
}

RouteNode RouteNode::redirect(QString from, QString to)
{
    return RouteNode { {}, std::move(from), {}, {}, true, std::move(to), false };
}

} // namespace ui
