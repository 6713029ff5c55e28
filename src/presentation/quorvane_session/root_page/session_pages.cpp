/*
 * Fills the router's table of page builders for a logged-in session. Framed empty placeholders go
 * in first, found by walking the route tree below the session root, and the builders of finished
 * screens follow, so a later setPageBuilder for a name has to win over an earlier one. The
 * builders run when a page is asked for: they take its arguments from the route and pass on the
 * registry, which they hold by reference and which must outlive them.
 */
#include "presentation/quorvane_session/root_page/session_pages.h"

#include "presentation/quorvane_session/building_structure/structure_import_page/structure_import_page.h"
#include "presentation/quorvane_session/building_structure/structure_overview_page/structure_overview_page.h"
#include "presentation/quorvane_session/dashboard_page/acceptance_protocol/acceptance_protocol_page.h"
#include "presentation/quorvane_session/dashboard_page/backups/backups_page.h"
#include "presentation/quorvane_session/dashboard_page/dashboard_page.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/network_settings_page.h"
#include "presentation/quorvane_session/dashboard_page/user_management/user_management_details_page.h"
#include "presentation/quorvane_session/dashboard_page/user_management/user_management_overview_page.h"
#include "presentation/quorvane_session/device_management/device_management_pages.h"
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_group_details_page.h"
#include "presentation/quorvane_session/input_management/group_details_page/group_details_page.h"
#include "presentation/quorvane_session/input_management/input_details_page/input_details_page.h"
#include "presentation/quorvane_session/input_management/input_details_page/input_settings_page.h"
#include "presentation/quorvane_session/input_management/input_overview_page/input_overview_page.h"
#include "presentation/quorvane_session/root_page/more_page.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/scenes/scene_pages.h"
#include "presentation/utils/routes/app_router.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/floor_plan_group_details_route_args.h"
#include "presentation/utils/routes/args/group_details_route_args.h"
#include "presentation/utils/routes/args/input_details_route_args.h"
#include "presentation/utils/routes/args/input_settings_route_args.h"
#include "presentation/utils/routes/args/structure_import_route_args.h"
#include "presentation/utils/routes/args/user_management_details_route_args.h"

namespace ui {
namespace {

// Hands the frame back as a plain QWidget pointer. A builder lambda with two return statements
// needs one common type, which is why the real page is cast wherever this frame is the
// alternative.
QWidget* framed(const QString& name, QWidget* body)
{
    OmPageContainer::Options options;
    options.scaffoldKey = name;
    options.body = body;
    return new OmPageContainer(std::move(options));
}

// Walks the tree depth first and registers the leaf pages. A nested router gets no builder here,
// but its children are visited; a redirect shows no page and is passed over. A router holding one
// redirect and two pages thus adds two builders. An empty child list ends the recursion.
void registerPlaceholders(AppRouter& router, const RouteNode& node)
{
    for (const RouteNode& child : node.children) {
        if (child.isRedirect)
            continue;
        if (child.isRouter()) {
            registerPlaceholders(router, child);
            continue;
        }
        // The lambda captures nothing and takes the name from the node it is given when the page
        // is built, so no reference to the loop's `child` outlives the walk.
        router.setPageBuilder(child.name,
            [](const PageRouteInfo&, const RouteNode& page) { return framed(page.name, new QWidget); });
    }
}

} // namespace

void registerSessionPages(AppRouter& router, foundation::ServiceLocator& registry)
{
    for (const RouteNode& child : router.routeTree().children) {
        if (child.name == routes::sessionRoot)
            registerPlaceholders(router, child);
    }
    // The real builders must stay below the loop: registered before it, the dashboard would have
    // its builder followed by the placeholder for the same route.
    router.setPageBuilder(routes::dashboard,
        [&registry](const PageRouteInfo&, const RouteNode&) { return new DashboardPage(registry); });
    router.setPageBuilder(routes::backups,
        [&registry](const PageRouteInfo&, const RouteNode&) { return new BackupsPage(registry); });
    registerDeviceManagementPages(router, registry);
    registerScenePages(router);
    router.setPageBuilder(routes::inputOverview,
        [&registry](const PageRouteInfo&, const RouteNode&) { return new InputOverviewPage(registry); });
    router.setPageBuilder(routes::groupDetails, [&registry](const PageRouteInfo& route, const RouteNode&) {
        // The pointer form of dynamic_cast gives null both for missing arguments and for arguments
        // of another type. This page takes an optional group, so it is still built, with nullopt.
        const auto* args = dynamic_cast<const GroupDetailsRouteArgs*>(route.args().get());
        return new GroupDetailsPage(args ? args->group() : std::nullopt, registry);
    });
    router.setPageBuilder(
        routes::floorPlanGroupDetails, [&registry](const PageRouteInfo& route, const RouteNode& node) {
            const auto* args = dynamic_cast<const FloorPlanGroupDetailsRouteArgs*>(route.args().get());
            // The page needs the group held by the arguments, so without them the empty frame is
            // shown under the route's name.
            if (!args)
                return framed(node.name, new QWidget);
            return static_cast<QWidget*>(new FloorPlanGroupDetailsPage(args->group(), registry));
        });
    router.setPageBuilder(routes::inputDetails, [](const PageRouteInfo& route, const RouteNode& node) {
        const auto* args = dynamic_cast<const InputDetailsRouteArgs*>(route.args().get());
        if (!args)
            return framed(node.name, new QWidget);
        return static_cast<QWidget*>(new InputDetailsPage(
            args->physicalDevice(), args->eventManagementCubit(), args->selectedDevice()));
    });
    router.setPageBuilder(routes::inputSettings, [](const PageRouteInfo& route, const RouteNode&) {
        const auto* args = dynamic_cast<const InputSettingsRouteArgs*>(route.args().get());
        return new InputSettingsPage(args ? args->logicalDevice() : nullptr);
    });
    // MorePage is put into the session's frame here, under the route's name; the other finished
    // pages registered in this function are returned without that wrapping.
    router.setPageBuilder(routes::more,
        [](const PageRouteInfo&, const RouteNode& page) { return framed(page.name, new MorePage); });
    router.setPageBuilder(routes::structureOverview,
        [&registry](const PageRouteInfo&, const RouteNode&) { return new StructureOverviewPage(registry); });
    router.setPageBuilder(
        routes::structureImport, [&registry](const PageRouteInfo& route, const RouteNode& node) {
            const auto* args = dynamic_cast<const StructureImportRouteArgs*>(route.args().get());
            if (!args)
                return framed(node.name, new QWidget);
            return static_cast<QWidget*>(new StructureImportPage(registry, args->result(), args->building()));
        });
    router.setPageBuilder(routes::acceptanceProtocol,
        [&registry](const PageRouteInfo&, const RouteNode&) { return new AcceptanceProtocolPage(registry); });
    router.setPageBuilder(routes::networkSettings,
        [](const PageRouteInfo&, const RouteNode&) { return new NetworkSettingsPage; });
    router.setPageBuilder(
        routes::userManagementOverview, [&registry](const PageRouteInfo&, const RouteNode&) {
            return new UserManagementOverviewPage(registry);
        });
    router.setPageBuilder(routes::userManagementDetails, [](const PageRouteInfo& route, const RouteNode&) {
        return new UserManagementDetailsPage(
            static_cast<const UserManagementDetailsRouteArgs&>(*route.args()));
    });
    // The walk above starts at this node's children, so it leaves the session root itself without
    // a builder until this call. The shell also needs the router, which the lambda holds by
    // reference.
    router.setPageBuilder(
        routes::sessionRoot, [&router, &registry](const PageRouteInfo&, const RouteNode& node) {
            return new QuorvaneSessionRootPage(router, node, registry);
        });
}

} // namespace ui
