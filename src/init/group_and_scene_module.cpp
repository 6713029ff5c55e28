#include "init/group_and_scene_module.h"

#include "domain/light_management/group/group_service.h"
#include "domain/light_management/light_scene/light_scene_create_service.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/light_management/group/rest_group_adapter.h"
#include "infrastructure/light_management/group/rest_group_repository.h"
#include "infrastructure/light_management/light_scene/rest_light_scene_adapter.h"
#include "infrastructure/light_management/light_scene/rest_light_scene_repository.h"

namespace init {

void registerRootGroupServices(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<domain::GroupService>([locator] {
        return std::make_shared<domain::GroupService>(
            locator->get<domain::GroupRepository>(), locator->get<domain::LogicalDeviceRepository>());
    });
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
    // The group repository needs the scene repository's own operations; both names give one object.
    registry.registerLazySingleton<infra::RestLightSceneRepository>([locator] {
        return std::make_shared<infra::RestLightSceneRepository>(locator->get<infra::ISceneRestApi>(),
            locator->get<infra::IGroupRestApi>(), locator->get<infra::ITaskModuleRestApi>(),
            locator->get<infra::AggregatedGroupMapping>());
    });
    registry.registerLazySingleton<domain::LightSceneRepository>(
        [locator] { return locator->get<infra::RestLightSceneRepository>(); });
    registry.registerLazySingleton<domain::LightSceneCreateService>([locator] {
        return std::make_shared<domain::LightSceneCreateService>(
            locator->get<domain::LightSceneRepository>());
    });
}

void registerLoggedInGroups(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<domain::GroupRepository>(
        [locator] {
            return std::make_shared<infra::RestGroupRepository>(locator->get<infra::IGroupRestApi>(),
                locator->get<infra::ITaskModuleRestApi>(), locator->get<infra::AggregatedGroupMapping>(),
                locator->get<domain::LogicalDeviceRepository>(),
                locator->get<infra::RestBasicSwitchRepository>(), locator->get<infra::TaskModuleMapping>(),
                locator->get<infra::RestLightSceneRepository>());
        },
        {}, [](std::shared_ptr<domain::GroupRepository> repository) { repository->dispose(); });
}

} // namespace init
