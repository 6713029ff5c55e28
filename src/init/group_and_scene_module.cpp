#include "init/group_and_scene_module.h"

#include "domain/light_management/light_scene/light_scene_create_service.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/light_management/group/rest_group_adapter.h"
#include "infrastructure/light_management/light_scene/rest_light_scene_adapter.h"
#include "infrastructure/light_management/light_scene/rest_light_scene_repository.h"

namespace init {

void registerRootGroupAdapter(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<domain::GroupAdapter>([locator] {
        return std::make_shared<infra::RestGroupAdapter>(
            locator->get<infra::ISensorGroupRestApi>(), locator->get<infra::AggregatedGroupMapping>());
    });
}

void registerLoggedInScenes(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<domain::LightSceneAdapter>([locator] {
        return std::make_shared<infra::RestLightSceneAdapter>(locator->get<infra::ISceneRestApi>(),
            locator->get<infra::IGroupRestApi>(), locator->get<infra::ITaskModuleRestApi>(),
            locator->get<infra::AggregatedGroupMapping>());
    });
    registry.registerLazySingleton<domain::LightSceneRepository>([locator] {
        return std::make_shared<infra::RestLightSceneRepository>(locator->get<infra::ISceneRestApi>(),
            locator->get<infra::IGroupRestApi>(), locator->get<infra::ITaskModuleRestApi>(),
            locator->get<infra::AggregatedGroupMapping>());
    });
    registry.registerLazySingleton<domain::LightSceneCreateService>([locator] {
        return std::make_shared<domain::LightSceneCreateService>(
            locator->get<domain::LightSceneRepository>());
    });
}

} // namespace init
