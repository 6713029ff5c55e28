#include "init/light_management_state_module.h"

#include "application/light_management/device_management/get_unassigned_lights_cubit.h"
#include "application/light_management/group_management/get_group_lights_cubit.h"
#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/group_management/group_lights_management_cubit.h"
#include "application/light_management/group_management/group_management_cubit.h"
#include "application/light_management/group_management/group_parameters_bloc.h"
#include "application/light_management/selection_cubits/selected_device_interfaces_cubit.h"
#include "application/light_management/selection_cubits/selected_groups_cubit.h"
#include "application/light_management/selection_cubits/selected_inputs_cubit.h"
#include "application/light_management/selection_cubits/selected_lights_cubit.h"
#include "application/light_management/selection_cubits/selected_output_cubit.h"
#include "application/light_management/selection_cubits/selected_scenes_cubit.h"
#include "application/light_management/utils/brightness_type/brightness_type_cubit.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/group/group_service.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/platform/preferences.h"
#include "foundation/events/event_bus.h"
#include "foundation/registry/service_locator.h"

namespace init {
namespace {

template <typename Holder> void registerPlainFactory(foundation::ServiceLocator& registry)
{
    registry.registerFactory<Holder>([] { return std::make_shared<Holder>(); });
}

} // namespace

void registerRootLightManagementStateHolders(foundation::ServiceLocator& registry)
{
    registerPlainFactory<app::SelectedGroupsCubit>(registry);
    registerPlainFactory<app::SelectedScenesCubit>(registry);
    registerPlainFactory<app::SelectedInputsCubit>(registry);
    registerPlainFactory<app::SelectedOutputCubit>(registry);
    registerPlainFactory<app::SelectedDeviceInterfacesCubit>(registry);
    registerPlainFactory<app::SelectedLightsCubit>(registry);
    auto* locator = &registry;
    registry.registerFactory<app::BrightnessTypePreferences>([locator] {
        return std::make_shared<app::BrightnessTypePreferences>(locator->get<domain::Preferences>());
    });
    registry.registerFactory<app::BrightnessTypeCubit>([locator] {
        return std::make_shared<app::BrightnessTypeCubit>(locator->get<app::BrightnessTypePreferences>());
    });
}

void registerLoggedInLightManagementStateHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<app::GetGroupsCubit>([locator] {
        return std::make_shared<app::GetGroupsCubit>(locator->get<domain::GroupRepository>(),
            locator->get<domain::BuildingRepository>(), locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::GetGroupLightsCubit>([locator] {
        return std::make_shared<app::GetGroupLightsCubit>(locator->get<domain::GroupRepository>(),
            locator->get<domain::LogicalDeviceRepository>(), locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::GetUnassignedLightsCubit>([locator] {
        return std::make_shared<app::GetUnassignedLightsCubit>(locator->get<domain::GroupRepository>(),
            locator->get<domain::LogicalDeviceRepository>(), locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::GroupManagementCubit>([locator] {
        return std::make_shared<app::GroupManagementCubit>(
            locator->get<domain::GroupRepository>(), locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::GroupLightsManagementCubit>([locator] {
        return std::make_shared<app::GroupLightsManagementCubit>(
            locator->get<domain::GroupService>(), locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::GroupParametersBloc>([locator] {
        return std::make_shared<app::GroupParametersBloc>(
            locator->get<domain::GroupRepository>(), locator->get<foundation::EventBus>());
    });
}

} // namespace init
