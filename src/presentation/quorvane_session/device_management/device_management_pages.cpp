/*
 * Ties three device routes to the pages that show them. Each route gets a builder lambda that
 * makes a new page on every call and hands it the shared registry. Where a page needs route
 * arguments, the builder casts them to the expected type and falls back to an empty value.
 */
#include "presentation/quorvane_session/device_management/device_management_pages.h"

#include "presentation/quorvane_session/device_management/device_assignments/device_assignments_page.h"
#include "presentation/quorvane_session/device_management/device_interface_details_page.h"
#include "presentation/quorvane_session/device_management/device_interface_overview_page.h"
#include "presentation/utils/routes/app_router.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/device_assignments_route_args.h"
#include "presentation/utils/routes/args/device_interface_details_route_args.h"

namespace ui {

void registerDeviceManagementPages(AppRouter& router, foundation::ServiceLocator& registry)
{
    // The builders hold the registry by reference, so it must outlive every call the router makes
    // to them.
    router.setPageBuilder(
        routes::deviceInterfaceOverview, [&registry](const PageRouteInfo&, const RouteNode&) {
            return new DeviceInterfaceOverviewPage(registry);
        });
    router.setPageBuilder(
        routes::deviceInterfaceDetails, [&registry](const PageRouteInfo& route, const RouteNode&) {
            // The cast gives null for missing arguments or arguments of another type, and the page
            // then opens with nullopt as its line.
            const auto* args = dynamic_cast<const DeviceInterfaceDetailsRouteArgs*>(route.args().get());
            return new DeviceInterfaceDetailsPage(args ? args->selectedInterface() : std::nullopt, registry);
        });
    // One builder serves the route in the devices and the structures tab.
    router.setPageBuilder(
        routes::deviceAssignments, [&registry](const PageRouteInfo& route, const RouteNode&) {
            const auto* args = dynamic_cast<const DeviceAssignmentsRouteArgs*>(route.args().get());
            return new DeviceAssignmentsPage(registry, args ? *args : DeviceAssignmentsRouteArgs());
        });
}

} // namespace ui
