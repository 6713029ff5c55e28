#include "init/device_management_module.h"

#include "application/light_management/device_interfaces_management/device_interface_management_bloc.h"
#include "application/light_management/device_interfaces_management/gateway_update_cubit.h"
#include "application/light_management/device_interfaces_management/get_device_interface_cubit.h"
#include "application/light_management/device_management/delete_devices_cubit.h"
#include "application/light_management/device_management/get_device_count_cubit.h"
#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/device_management/identify_devices_cubit.h"
#include "domain/light_management/device_interface/device_interface_adapter.h"
#include "domain/light_management/device_interface/device_interface_repository.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/logical_device/logical_device_adapter.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/physical_device/virtual_light_repository.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/events/event_bus.h"
#include "foundation/registry/service_locator.h"

namespace init {
namespace {

void registerDeviceHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<app::GetPhysicalDevicesCubit>([locator] {
        return std::make_shared<app::GetPhysicalDevicesCubit>(
            locator->get<domain::PhysicalDeviceRepository>(), locator->get<domain::VirtualLightRepository>(),
            locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::GetLogicalDevicesCubit>([locator] {
        return std::make_shared<app::GetLogicalDevicesCubit>(
            locator->get<domain::LogicalDeviceRepository>(), locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::GetDeviceCountCubit>([locator] {
        return std::make_shared<app::GetDeviceCountCubit>(
            locator->get<domain::PhysicalDeviceRepository>(), locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::DeleteDevicesCubit>([locator] {
        return std::make_shared<app::DeleteDevicesCubit>(
            locator->get<domain::PhysicalDeviceRepository>(), locator->get<foundation::EventBus>());
    });
    // One holder for the whole login, closed with it.
    registry.registerLazySingleton<app::IdentifyDevicesCubit>(
        [locator] {
            return std::make_shared<app::IdentifyDevicesCubit>(locator->get<domain::LogicalDeviceAdapter>(),
                locator->get<domain::LogicalDeviceRepository>());
        },
        {}, [](const std::shared_ptr<app::IdentifyDevicesCubit>& holder) { holder->close(); });
}

void registerDeviceInterfaceHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<app::GetDeviceInterfaceCubit>([locator] {
        return std::make_shared<app::GetDeviceInterfaceCubit>(
            locator->get<domain::DeviceInterfaceRepository>(), locator->get<domain::DeviceInterfaceAdapter>(),
            locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::DeviceInterfaceManagementBloc>([locator] {
        return std::make_shared<app::DeviceInterfaceManagementBloc>(
            app::DeviceInterfaceManagementBloc::Dependencies {
                .repository = locator->get<domain::DeviceInterfaceRepository>(),
                .adapter = locator->get<domain::DeviceInterfaceAdapter>(),
                .groups = locator->get<domain::GroupRepository>(),
                .bus = locator->get<foundation::EventBus>(),
            });
    });
    registry.registerFactory<app::GatewayUpdateCubit>([locator] {
        return std::make_shared<app::GatewayUpdateCubit>(locator->get<domain::DeviceInterfaceAdapter>(),
            locator->get<domain::Quorvane>(), locator->get<foundation::EventBus>());
    });
}

} // namespace

void registerLoggedInDeviceManagementStateHolders(foundation::ServiceLocator& registry)
{
    registerDeviceHolders(registry);
    registerDeviceInterfaceHolders(registry);
}

} // namespace init
