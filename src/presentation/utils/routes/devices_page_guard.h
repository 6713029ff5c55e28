#pragma once

#include "presentation/utils/routes/page_route_info.h"

namespace foundation {
class ServiceLocator;
}

namespace ui {

class RouterView;

// The interface overview is for controllers with several device interfaces (the apex edition); others go
// straight to the details of their only interface. Without a login record the navigation stops.
class DevicesPageGuard
{
public:
    explicit DevicesPageGuard(foundation::ServiceLocator& registry);

    bool onNavigation(RouterView& router, const PageRouteInfo& route) const;

private:
    foundation::ServiceLocator& m_registry;
};

} // namespace ui
