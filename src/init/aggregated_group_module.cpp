#include "init/aggregated_group_module.h"

#include "foundation/registry/service_locator.h"
#include "infrastructure/rest_api/aggregated_group/aggregated_group_mapping.h"
#include "infrastructure/rest_api/aggregated_group/caller_mapping.h"
#include "infrastructure/rest_api/aggregated_group/task_module_mapping.h"

namespace init {

void registerRootHclDefaultCurve(foundation::ServiceLocator& registry)
{
    registry.registerFactory<infra::HclDefaultCurve>(
        [] { return std::make_shared<infra::HclDefaultCurve>(); });
}

void registerLoggedInAggregatedGroups(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<infra::TaskModuleMapping>([locator] {
        return std::make_shared<infra::TaskModuleMapping>(
            locator->get<infra::ITaskModuleRestApi>(), locator->get<infra::ISensorGroupRestApi>());
    });
    registry.registerLazySingleton<infra::CallerMapping>(
        [locator] { return std::make_shared<infra::CallerMapping>(locator->get<infra::ISceneRestApi>()); });
    registry.registerLazySingleton<infra::AggregatedGroupMapping>([locator] {
        return std::make_shared<infra::AggregatedGroupMapping>(locator->get<infra::ITaskModuleRestApi>(),
            locator->get<infra::ISensorGroupRestApi>(), locator->get<infra::TaskModuleMapping>(),
            locator->get<infra::IGroupRestApi>(), locator->get<infra::HclDefaultCurve>());
    });
}

} // namespace init
