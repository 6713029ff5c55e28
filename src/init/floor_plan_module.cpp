#include "init/floor_plan_module.h"

#include "application/floor_plan/floor_plan_renderer_cubit.h"
#include "application/floor_plan/logged_in_floor_plan_service.h"
#include "application/import_preview/import_preview_cubit.h"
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
    registry.registerFactory<app::ImportPreviewCubit>([locator] {
        return std::make_shared<app::ImportPreviewCubit>(locator->get<app::FloorPlanService>());
    });
}

void registerLoggedInFloorPlan(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<domain::StructureGroupRelations>(
        [locator] {
            return std::make_shared<domain::StructureGroupRelations>(
                locator->get<domain::BuildingRepository>(), locator->get<domain::GroupRepository>());
        },
        {}, [](std::shared_ptr<domain::StructureGroupRelations> relations) { relations->dispose(); });
    registry.registerLazySingleton<app::FloorPlanService>(
        [locator] {
            return std::make_shared<app::LoggedInFloorPlanService>(locator->get<domain::BuildingRepository>(),
                locator->get<domain::LogicalDeviceRepository>(),
                locator->get<domain::PhysicalDeviceRepository>(), locator->get<domain::GroupRepository>(),
                locator->get<domain::StructureGroupRelations>(), locator->get<app::StructureNotifier>());
        },
        {}, [](std::shared_ptr<app::FloorPlanService> service) { service->dispose(); });
}

} // namespace init
