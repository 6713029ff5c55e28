#include "presentation/utils/routes/page_route_info.h"

namespace ui {

PageRouteInfo::PageRouteInfo(QString name, std::shared_ptr<const RouteArgs> args)
    : m_name(std::move(name))
    , m_args(std::move(args))
{
}

} // namespace ui
