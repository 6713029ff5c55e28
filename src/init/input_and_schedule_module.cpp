#include "init/input_and_schedule_module.h"

#include "application/light_management/event_management/event_management_cubit.h"
#include "application/light_management/input_management/input_assignment_cubit.h"
#include "application/light_management/input_management/input_management_cubit.h"
#include "application/light_management/schedule_management/event_configuration_cubit.h"
#include "application/light_management/schedule_management/event_scenes_selection_cubit.h"
#include "application/light_management/schedule_management/schedule_details_cubit.h"
#include "application/light_management/schedule_management/schedule_overview_cubit.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/group/group_service.h"
#include "domain/light_management/light_scene/light_scene_repository.h"
#include "domain/light_management/location/location_service.h"
#include "domain/light_management/logical_device/basic_switch_service.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/schedule/schedule_repository.h"
#include "domain/platform/app_lifecycle.h"
#include "domain/platform/keep_awake.h"
#include "foundation/events/event_bus.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/event_management/i_event_manager.h"
#include "infrastructure/platform_adapters/keep_awake/screen_saver_keep_awake.h"
#include "presentation/inputs/input_overview_variables.h"
#include "presentation/utils/app_lifecycle/gui_app_lifecycle.h"

namespace init {

using domain::LightSceneRepository;
using domain::ScheduleRepository;

void registerRootLiveInputEvents(foundation::ServiceLocator& registry)
{
    registry.registerLazySingleton<domain::AppLifecycle>(
        [] { return std::make_shared<ui::GuiAppLifecycle>(); });
    registry.registerLazySingleton<domain::KeepAwake>(
        [] { return std::make_shared<infra::ScreenSaverKeepAwake>(); });
    auto* locator = &registry;
    registry.registerFactory<app::EventManagementCubit>([locator] {
        return std::make_shared<app::EventManagementCubit>(locator->get<infra::IEventManager>(),
            locator->get<domain::AppLifecycle>(), locator->get<domain::KeepAwake>());
    });
}

void registerRootInputScreens(foundation::ServiceLocator& registry)
{
    if (!registry.isRegistered<ui::InputOverviewVariables>())
        registry.registerLazySingleton<ui::InputOverviewVariables>(
            [] { return std::make_shared<ui::InputOverviewVariables>(); });
}

void registerRootScheduleStateHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<app::ScheduleOverviewCubit>([locator] {
        return std::make_shared<app::ScheduleOverviewCubit>(
            locator->get<ScheduleRepository>(), locator->get<LightSceneRepository>());
    });
    registry.registerFactoryParam<app::ScheduleDetailsCubit, domain::Schedule>(
        [locator](domain::Schedule schedule) {
            return std::make_shared<app::ScheduleDetailsCubit>(
                locator->get<ScheduleRepository>(), std::move(schedule));
        });
    registry.registerFactoryParam<app::EventConfigurationCubit, domain::Schedule,
        std::optional<domain::ScheduleEntry>>(
        [locator](domain::Schedule schedule, std::optional<domain::ScheduleEntry> entry) {
            return std::make_shared<app::EventConfigurationCubit>(locator->get<LightSceneRepository>(),
                locator->get<ScheduleRepository>(), locator->get<domain::LocationService>(),
                std::move(schedule), std::move(entry));
        });
    registry.registerFactoryParam<app::EventScenesSelectionCubit, std::optional<domain::LightScene>>(
        [locator](std::optional<domain::LightScene> selected) {
            return std::make_shared<app::EventScenesSelectionCubit>(
                locator->get<LightSceneRepository>(), std::move(selected));
        });
}

void registerLoggedInInputStateHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<app::InputAssignmentCubit>([locator] {
        return std::make_shared<app::InputAssignmentCubit>(locator->get<domain::LogicalDeviceRepository>(),
            locator->get<domain::GroupService>(), locator->get<domain::GroupRepository>(),
            locator->get<LightSceneRepository>(), locator->get<domain::BasicSwitchService>(),
            locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::InputManagementCubit>([locator] {
        return std::make_shared<app::InputManagementCubit>(
            locator->get<domain::LogicalDeviceRepository>(), locator->get<foundation::EventBus>());
    });
}

} // namespace init
