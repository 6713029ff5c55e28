#include "init/structure_state_module.h"

#include "application/light_management/building_structure/overview_cubit/building_structure_overview_cubit.h"
#include "application/light_management/building_structure/room_details/room_details_cubit.h"
#include "application/light_management/dashboard/dashboard_floor_plan_cubit.h"
#include "application/light_management/device_interfaces_management/device_assignments/device_interface_side_sheet/device_interface_side_sheet_cubit.h"
#include "application/light_management/device_interfaces_management/device_assignments/structure_side_sheet/structure_filter_side_sheet_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/registry/service_locator.h"

namespace init {

void registerRootStructureStateHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactoryParam<app::StructureFilterSideSheetCubit, app::FilterParams>(
        [locator](app::FilterParams params) {
            return std::make_shared<app::StructureFilterSideSheetCubit>(
                locator->get<domain::BuildingRepository>(), locator->get<domain::StructureGroupRelations>(),
                params);
        });
    registry.registerFactory<app::DeviceInterfaceSideSheetCubit>([locator] {
        return std::make_shared<app::DeviceInterfaceSideSheetCubit>(
            locator->get<domain::DeviceInterfaceRepository>(),
            locator->get<domain::PhysicalDeviceRepository>(), locator->get<domain::VirtualLightRepository>());
    });
    registry.registerFactory<app::DashboardFloorPlanCubit>([locator] {
        return std::make_shared<app::DashboardFloorPlanCubit>(locator->get<domain::BuildingRepository>(),
            locator->get<domain::GroupRepository>(), locator->get<domain::LogicalDeviceRepository>());
    });
    registry.registerFactory<app::StructureFilterCubit>([locator] {
        return std::make_shared<app::StructureFilterCubit>(locator->get<domain::BuildingRepository>(),
            locator->get<domain::StructureGroupRelations>(), locator->get<domain::PhysicalDeviceRepository>(),
            locator->get<app::StructureNotifier>(), locator->get<domain::LightSceneRepository>(),
            locator->get<domain::Quorvane>());
    });
    registry.registerFactory<app::BuildingStructureOverviewCubit>([locator] {
        return std::make_shared<app::BuildingStructureOverviewCubit>(
            locator->get<domain::BuildingRepository>(), locator->get<domain::BuildingFactory>(),
            locator->get<domain::StructureGroupRelations>(), locator->get<foundation::UuidService>(),
            locator->get<domain::Quorvane>());
    });
    registry.registerFactoryParam<app::RoomDetailsCubit, QString>([locator](QString roomId) {
        return std::make_shared<app::RoomDetailsCubit>(locator->get<domain::BuildingRepository>(),
            locator->get<domain::LogicalDeviceRepository>(), locator->get<domain::PhysicalDeviceRepository>(),
            locator->get<domain::VirtualLightRepository>(), roomId);
    });
}

} // namespace init
