#include "presentation/utils/routes/devices_page_guard.h"

#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/registry/service_locator.h"
#include "presentation/utils/routes/app_routes.h"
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
    router.navigateTo(PageRouteInfo(routes::deviceInterfaceDetails));
    return false;
}

} // namespace ui
