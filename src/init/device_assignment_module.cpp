#include "init/device_assignment_module.h"

#include "application/light_management/device_assignment_sheet/device_assignment_sheet_cubit.h"
#include "application/light_management/device_interfaces_management/device_assignments/device_assignments_cubit.h"
#include "application/light_management/device_interfaces_management/device_assignments/edit_device_position.h"
#include "application/light_management/device_interfaces_management/device_assignments/remove_from_room/remove_from_room_cubit.h"
#include "application/light_management/group_management/floor_plan_details_sheet_cubit.h"
#include "foundation/registry/service_locator.h"

namespace init {

void registerRootDeviceAssignmentStateHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<app::DeviceAssignmentsCubit>([locator] {
        return std::make_shared<app::DeviceAssignmentsCubit>(locator->get<domain::BuildingRepository>(),
            locator->get<domain::PhysicalDeviceRepository>(), locator->get<domain::LogicalDeviceRepository>(),
            locator->get<domain::VirtualLightRepository>(), locator->get<domain::DeviceInterfaceRepository>(),
            locator->get<domain::DeviceInterfaceAdapter>(), locator->get<app::StructureNotifier>(),
            locator->get<foundation::EventBus>());
    });
    registry.registerFactoryParam<app::RemoveFromRoomCubit, domain::Room>([locator](domain::Room room) {
        return std::make_shared<app::RemoveFromRoomCubit>(locator->get<domain::PhysicalDeviceRepository>(),
            locator->get<domain::VirtualLightRepository>(), locator->get<domain::LogicalDeviceRepository>(),
            locator->get<domain::BuildingRepository>(), std::move(room));
    });
    registry.registerFactoryParam<app::FloorPlanDetailsSheetCubit, domain::Group>([locator](
                                                                                      domain::Group group) {
        return std::make_shared<app::FloorPlanDetailsSheetCubit>(
            locator->get<domain::PhysicalDeviceRepository>(), locator->get<domain::VirtualLightRepository>(),
            locator->get<domain::BuildingRepository>(), locator->get<domain::GroupService>(),
            locator->get<domain::LogicalDeviceRepository>(), locator->get<domain::GroupRepository>(),
            locator->get<foundation::EventBus>(), std::move(group));
    });
    registry.registerFactory<app::EditDevicePosition>([locator] {
        return std::make_shared<app::EditDevicePosition>(locator->get<domain::BuildingRepository>());
    });
    registry.registerFactoryParam<app::DeviceAssignmentSheetCubit, QString>([locator](
                                                                                QString devicePositionId) {
        return std::make_shared<app::DeviceAssignmentSheetCubit>(locator->get<domain::BuildingRepository>(),
            locator->get<domain::PhysicalDeviceRepository>(), locator->get<domain::VirtualLightRepository>(),
            locator->get<domain::LogicalDeviceRepository>(), std::move(devicePositionId));
    });
}

} // namespace init
