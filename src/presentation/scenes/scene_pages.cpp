/*
 * Gives the router a builder for the overview, scene details, scene configuration, schedule
 * details and event configuration routes. Apart from the overview, each builder unpacks the
 * arguments carried by the route and hands them to the page's constructor. If they are absent or
 * of another type, it returns an empty widget, so the router still gets a page.
 */
#include "presentation/scenes/scene_pages.h"

#include "presentation/scenes/configuration/scene_configuration_page.h"
#include "presentation/scenes/scene_details_page.h"
#include "presentation/scenes/scene_overview_page.h"
#include "presentation/scenes/schedules/event_configuration_page.h"
#include "presentation/scenes/schedules/schedule_details_page.h"
#include "presentation/utils/routes/app_router.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/event_configuration_route_args.h"
#include "presentation/utils/routes/args/scene_configuration_route_args.h"
#include "presentation/utils/routes/args/scene_details_route_args.h"
#include "presentation/utils/routes/args/schedule_details_route_args.h"

namespace ui {

void registerScenePages(AppRouter& router)
{
    // The overview needs no arguments, so it can be reached by path alone.
    router.setPageBuilder(
        routes::sceneOverview, [](const PageRouteInfo&, const RouteNode&) { return new SceneOverviewPage; });
    router.setPageBuilder(routes::sceneDetails, [](const PageRouteInfo& route, const RouteNode&) -> QWidget* {
        // The cast yields null both for a route without arguments and for arguments of another
        // route's type, so one test covers both.
        const auto* args = dynamic_cast<const SceneDetailsRouteArgs*>(route.args().get());
        // Reached without its scene (by path), the page has nothing to show.
        return args ? new SceneDetailsPage(args->scene()) : new QWidget;
    });
    // The return type must be spelled out here: the two return statements give different pointer
    // types, from which a lambda cannot deduce one.
    router.setPageBuilder(
        routes::sceneConfiguration, [](const PageRouteInfo& route, const RouteNode&) -> QWidget* {
            const auto* args = dynamic_cast<const SceneConfigurationRouteArgs*>(route.args().get());
            if (!args)
                return new QWidget;
            return new SceneConfigurationPage(
                args->currentGroups(), args->scene(), args->sceneUpdateParametersCubit());
        });
    router.setPageBuilder(
        routes::scheduleDetails, [](const PageRouteInfo& route, const RouteNode&) -> QWidget* {
            const auto* args = dynamic_cast<const ScheduleDetailsRouteArgs*>(route.args().get());
            return args ? new ScheduleDetailsPage(args->schedule()) : new QWidget;
        });
    router.setPageBuilder(
        routes::eventConfiguration, [](const PageRouteInfo& route, const RouteNode&) -> QWidget* {
            // The schedule and the entry travel in one argument object, so the page gets both or
            // is not built at all.
            const auto* args = dynamic_cast<const EventConfigurationRouteArgs*>(route.args().get());
            return args ? new EventConfigurationPage(args->schedule(), args->entry()) : new QWidget;
        });
}

} // namespace ui
