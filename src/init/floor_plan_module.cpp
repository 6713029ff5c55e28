#include "init/floor_plan_module.h"

#include "application/floor_plan/floor_plan_renderer_cubit.h"
#include "foundation/registry/service_locator.h"

namespace init {

void registerFloorPlan(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<app::FloorPlanService>(
        [] { return std::make_shared<app::FloorPlanService>(); });
    // Resolves the service when the holder is made, so a holder made inside a session gets the session's.
    registry.registerFactoryParam<app::FloorPlanRendererCubit, app::FloorPlanRendererState>(
        [locator](app::FloorPlanRendererState initial) {
            return std::make_shared<app::FloorPlanRendererCubit>(locator->get<app::FloorPlanService>(),
                locator->get<domain::PlatformInfo>(), std::move(initial),
                locator->get<foundation::EventBus>());
        });
}

} // namespace init
