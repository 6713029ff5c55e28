#include "presentation/utils/routes/devices_page_guard.h"

#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/registry/service_locator.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/device_interface_details_route_args.h"
#include "presentation/utils/routes/router_view.h"

namespace ui {

DevicesPageGuard::DevicesPageGuard(foundation::ServiceLocator& registry)
    : m_registry(registry)
{
}

bool DevicesPageGuard::onNavigation(RouterView& router, const PageRouteInfo&) const
{
    if (!m_registry.isRegistered<domain::Quorvane>())
        return false;
    if (m_registry.get<domain::Quorvane>()->features().contains(domain::QuorvaneFeature::apex))
        return true;
    // No interface chosen: the details page works on the controller's only one.
    router.navigateTo(PageRouteInfo(
        routes::deviceInterfaceDetails, std::make_shared<const DeviceInterfaceDetailsRouteArgs>()));
    return false;
}

} // namespace ui
