#include "init/device_interface_module.h"

#include "foundation/registry/service_locator.h"
#include "infrastructure/light_management/device_interfaces/rest_device_interface_adapter.h"
#include "infrastructure/light_management/device_interfaces/rest_device_interface_repository.h"

namespace init {

void registerDeviceScanInformation(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<infra::RestDeviceScanInformationAdapter>([locator] {
        return std::make_shared<infra::RestDeviceScanInformationAdapter>(
            locator->get<infra::IDeviceInterfaceRestApi>());
    });
}

void registerLoggedInDeviceInterfaces(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<domain::DeviceInterfaceRepository>([locator] {
        return std::make_shared<infra::RestDeviceInterfaceRepository>(
            locator->get<infra::IDeviceInterfaceRestApi>(), locator->get<domain::QuorvaneConnectionAdapter>(),
            locator->get<infra::IDeviceRestApi>(), locator->get<infra::RestDeviceScanInformationAdapter>());
    });
    registry.registerFactory<infra::RestDeviceScanStreamer>([locator] {
        return std::make_shared<infra::RestDeviceScanStreamer>(
            locator->get<infra::RestDeviceScanInformationAdapter>(), locator->get<infra::IDeviceRestApi>(),
            locator->get<infra::ITaskModuleRestApi>(), locator->get<infra::ISensorGroupRestApi>());
    });
    registry.registerLazySingleton<domain::DeviceInterfaceAdapter>([locator] {
        return std::make_shared<infra::RestDeviceInterfaceAdapter>(
            infra::RestDeviceInterfaceAdapter::Dependencies {
                .interfaceApi = locator->get<infra::IDeviceInterfaceRestApi>(),
                .deviceApi = locator->get<infra::IDeviceRestApi>(),
                .groupApi = locator->get<infra::IGroupRestApi>(),
                .taskModuleApi = locator->get<infra::ITaskModuleRestApi>(),
                .sensorGroupApi = locator->get<infra::ISensorGroupRestApi>(),
                .sceneApi = locator->get<infra::ISceneRestApi>(),
                .scanStreamer = locator->get<infra::RestDeviceScanStreamer>(),
                .buildingRepository = locator->get<domain::BuildingRepository>(),
                .deviceInterfaceRepository = locator->get<domain::DeviceInterfaceRepository>(),
                .clock = locator->get<foundation::Clock>(),
            });
    });
}

} // namespace init
