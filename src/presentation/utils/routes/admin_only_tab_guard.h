#pragma once

#include "presentation/utils/routes/page_route_info.h"

namespace ui {

class RouterView;

// The session's tabs other than the dashboard and the more tab are for administrators: the guard reads the
// login state provided above `router` and lets a navigation to such a tab go ahead only while an
// administrator is logged in.
class AdminOnlyTabGuard
{
public:
    bool onNavigation(RouterView& router, const PageRouteInfo& route) const;
};

} // namespace ui
