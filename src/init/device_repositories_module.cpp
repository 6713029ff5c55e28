#include "init/device_repositories_module.h"

#include "domain/light_management/logical_device/basic_switch_service.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/light_management/device_types/rest_device_type_info_repository.h"
#include "infrastructure/light_management/logical_device/rest_logical_device_adapter.h"
#include "infrastructure/light_management/logical_device/rest_logical_device_repository.h"
#include "infrastructure/light_management/physical_device/rest_physical_device_repository.h"
#include "infrastructure/light_management/physical_device/rest_virtual_lights_repository.h"

namespace init {

void registerLoggedInDeviceTypeInfos(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<domain::DeviceTypeInfoRepository>(
        [locator] {
            return std::make_shared<infra::RestDeviceTypeInfoRepository>(
                locator->get<infra::IDeviceTypeInfoRestApi>());
        },
        {}, [](std::shared_ptr<domain::DeviceTypeInfoRepository> repository) { repository->dispose(); });
}

void registerLoggedInDeviceRepositories(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<domain::PhysicalDeviceRepository>([locator] {
        return std::make_shared<infra::RestPhysicalDeviceRepository>(locator->get<infra::IDeviceRestApi>());
    });
    registry.registerLazySingleton<infra::RestBasicSensorRepository>([locator] {
        return std::make_shared<infra::RestBasicSensorRepository>(
            locator->get<infra::IDeviceRestApi>(), locator->get<infra::TaskModuleMapping>());
    });
    registry.registerLazySingleton<infra::RestLightRepository>([locator] {
        return std::make_shared<infra::RestLightRepository>(locator->get<infra::IDeviceRestApi>());
    });
    registry.registerLazySingleton<domain::VirtualLightRepository>([locator] {
        return std::make_shared<infra::RestVirtualLightsRepository>(locator->get<infra::IDeviceRestApi>());
    });
    registry.registerLazySingleton<domain::LogicalDeviceAdapter>([locator] {
        return std::make_shared<infra::RestLogicalDeviceAdapter>(
            locator->get<infra::IDeviceRestApi>(), locator->get<infra::TaskModuleMapping>());
    });
    registry.registerLazySingleton<infra::RestBasicSwitchRepository>([locator] {
        return std::make_shared<infra::RestBasicSwitchRepository>(locator->get<infra::IDeviceRestApi>(),
            locator->get<infra::ISceneRestApi>(), locator->get<infra::TaskModuleMapping>(),
            locator->get<infra::CallerMapping>(), locator->get<infra::AggregatedGroupMapping>());
    });
    registry.registerLazySingleton<domain::LogicalDeviceRepository>(
        [locator] {
            return std::make_shared<infra::RestLogicalDeviceRepository>(
                locator->get<infra::RestLightRepository>(), locator->get<infra::RestBasicSensorRepository>(),
                locator->get<infra::RestBasicSwitchRepository>());
        },
        {}, [](std::shared_ptr<domain::LogicalDeviceRepository> repository) { repository->dispose(); });
}

void registerBasicSwitchService(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<domain::BasicSwitchService>([locator] {
        return std::make_shared<domain::BasicSwitchService>(
            locator->get<domain::LogicalDeviceRepository>(), locator->get<domain::LogicalDeviceAdapter>());
    });
}

} // namespace init
