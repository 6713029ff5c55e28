#include "init/scene_management_module.h"

#include "application/light_management/scene_management/assign_groups_to_scene_cubit.h"
#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "application/light_management/scene_management/group_scene_settings_cubit.h"
#include "application/light_management/scene_management/scene_configuration_cubit.h"
#include "application/light_management/scene_management/scene_management_cubit.h"
#include "application/light_management/scene_management/scene_preferences.h"
#include "domain/light_management/group/group_adapter.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/light_scene/light_scene_adapter.h"
#include "domain/light_management/light_scene/light_scene_create_service.h"
#include "domain/light_management/light_scene/light_scene_repository.h"
#include "domain/platform/preferences.h"
#include "foundation/events/event_bus.h"
#include "foundation/registry/service_locator.h"

namespace init {

void registerRootSceneStateHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<app::SceneConfigurationCubit>([locator] {
        return std::make_shared<app::SceneConfigurationCubit>(locator->get<domain::LightSceneRepository>(),
            locator->get<domain::GroupAdapter>(), locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::GroupSceneSettingsCubit>([locator] {
        // Made only during a login, like the other holders of the scene details.
        locator->get<domain::LightSceneRepository>();
        locator->get<foundation::EventBus>();
        return std::make_shared<app::GroupSceneSettingsCubit>();
    });
    registry.registerFactory<app::ScenePreferences>(
        [locator] { return std::make_shared<app::ScenePreferences>(locator->get<domain::Preferences>()); });
}

void registerLoggedInSceneStateHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<app::GetScenesCubit>([locator] {
        return std::make_shared<app::GetScenesCubit>(
            locator->get<domain::LightSceneRepository>(), locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::SceneManagementCubit>([locator] {
        return std::make_shared<app::SceneManagementCubit>(locator->get<domain::LightSceneAdapter>(),
            locator->get<domain::LightSceneCreateService>(), locator->get<domain::LightSceneRepository>(),
            locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::AssignGroupsToSceneCubit>([locator] {
        return std::make_shared<app::AssignGroupsToSceneCubit>(locator->get<domain::LightSceneRepository>(),
            locator->get<domain::GroupRepository>(), locator->get<foundation::EventBus>());
    });
}

} // namespace init
