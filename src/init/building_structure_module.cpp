#include "init/building_structure_module.h"

#include "application/light_management/structure_filter/structure_notifier.h"
#include "domain/light_management/device_interface/device_interface_repository.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/quorvane_initial_repo_loader.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/light_management/building_structure/rest_building_repository.h"
#include "infrastructure/light_management/configuration/show_children_configuration_loader.h"
#include "infrastructure/light_management/dxf_import/dxf_building_structure_importer.h"
#include "infrastructure/light_management/location/rest_location_service.h"
#include "infrastructure/light_management/schedule/rest_schedule_repository.h"
#include "misc/uuid_service.h"

namespace init {
namespace {

template <typename T> void dispose(std::shared_ptr<T> notifier)
{
    notifier->dispose();
}

// A load whose result the initial load does not need: the repository keeps it.
template <typename T> QCoro::Task<> withoutResult(QCoro::Task<T> load)
{
    co_await std::move(load);
}

std::shared_ptr<domain::QuorvaneInitialRepoLoader> initialRepoLoader(foundation::ServiceLocator& locator)
{
    auto location = locator.get<domain::LocationService>();
    auto deviceTypeInfos = locator.get<domain::DeviceTypeInfoRepository>();
    auto buildings = locator.get<domain::BuildingRepository>();
    auto logicalDevices = locator.get<domain::LogicalDeviceRepository>();
    auto groups = locator.get<domain::GroupRepository>();
    auto schedules = locator.get<domain::ScheduleRepository>();
    auto physicalDevices = locator.get<domain::PhysicalDeviceRepository>();
    return std::make_shared<domain::QuorvaneInitialRepoLoader>(domain::QuorvaneInitialRepoLoader::Steps {
        .reloadLocation = [location] { return location->reload(); },
        .reloadDeviceTypeInfos = [deviceTypeInfos] { return deviceTypeInfos->reload(); },
        .reloadBuildings = [buildings] { return buildings->reloadReadingAhead(); },
        .findAllLogicalDevices = [logicalDevices] { return withoutResult(logicalDevices->findAll()); },
        .reloadGroups = [groups] { return withoutResult(groups->findAll()); },
        .reloadSchedules = [schedules] { return schedules->reload(); },
        .findAllPhysicalDevices = [physicalDevices] { return withoutResult(physicalDevices->findAll()); },
    });
}

} // namespace

void registerLoggedInStructureNotifierAndLocation(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<app::StructureNotifier>(
        [] { return std::make_shared<app::StructureNotifier>(); }, {}, &dispose<app::StructureNotifier>);
    registry.registerLazySingleton<domain::LocationService>(
        [locator] {
            return std::make_shared<infra::RestLocationService>(locator->get<infra::ISystemRestApi>());
        },
        {}, &dispose<domain::LocationService>);
}

void registerLoggedInBuildingsAndSchedules(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<domain::BuildingRepository>(
        [locator] {
            return std::make_shared<infra::RestBuildingRepository>(locator->get<infra::IStructureRestApi>(),
                locator->get<domain::DeviceTypeInfoRepository>(),
                locator->get<infra::BuildingProjectConverter>());
        },
        {}, &dispose<domain::BuildingRepository>);
    registry.registerLazySingleton<domain::ScheduleRepository>(
        [locator] {
            return std::make_shared<infra::RestScheduleRepository>(locator->get<infra::ITaskModuleRestApi>());
        },
        {}, &dispose<domain::ScheduleRepository>);
    registry.registerFactory<domain::QuorvaneInitialConfigurationLoader>([locator] {
        return std::make_shared<infra::ShowChildrenConfigurationLoader>(
            locator->get<infra::ITaskModuleRestApi>(), locator->get<infra::ISensorGroupRestApi>(),
            locator->get<infra::IRestShowChildrenApi>(), locator->get<infra::IDeviceRestApi>(),
            locator->get<infra::IGroupRestApi>(), locator->get<infra::ISceneRestApi>(),
            locator->get<domain::DeviceInterfaceRepository>());
    });
}

void registerBuildingStructure(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<infra::BuildingProjectConverter>([locator] {
        return std::make_shared<infra::BuildingProjectConverter>(
            locator->get<domain::LogicalDeviceRepository>(),
            locator->get<domain::DeviceTypeInfoRepository>());
    });
    registry.registerFactory<domain::QuorvaneInitialRepoLoader>(
        [locator] { return initialRepoLoader(*locator); });
    registry.registerFactory<infra::DxfParser>([] { return std::make_shared<infra::DxfParser>(); });
    registry.registerFactory<domain::FileImportTaskScanner>([locator] {
        return std::make_shared<infra::DxfBuildingStructureImporter>(
            *locator->get<infra::DxfParser>(), locator->get<foundation::UuidService>());
    });
}

} // namespace init
