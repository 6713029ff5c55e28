#include "init/connection_module.h"

#include "domain/platform/platform_info.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_service.h"
#include "domain/quorvane_system/quorvane_management/quorvane_management_service.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/network_settings/rest_network_settings_adapter.h"
#include "infrastructure/quorvane_connection/rest_connection_adapter.h"
#include "infrastructure/rest_api/rest_api/network_rest_api.h"
#include "infrastructure/rest_api/rest_api/system_rest_api.h"
#include "infrastructure/user_management/rest_quorvane_management_adapter.h"
#include "infrastructure/user_management/rest_user_repository.h"

namespace init {

void registerSystemClients(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerSingleton<infra::INetworkRestApi>([locator] {
        return std::make_shared<infra::NetworkRestApi>(
            locator->get<infra::IRestCaller>(), locator->get<infra::ApiUtils>());
    });
    registry.registerSingleton<infra::ISystemRestApi>([locator] {
        return std::make_shared<infra::SystemRestApi>(
            locator->get<infra::IRestCaller>(), locator->get<infra::ApiUtils>());
    });
}

void registerConnectionServices(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<domain::QuorvaneConnectionAdapter>([locator] {
        return std::make_shared<infra::RestConnectionAdapter>(locator->get<infra::ISystemRestApi>(),
            locator->get<infra::INetworkRestApi>(), locator->get<domain::PlatformInfo>(),
            locator->get<infra::CommunicationMonitor>(), locator->get<infra::IRestCaller>(),
            locator->get<foundation::Clock>(), *locator);
    });
    registry.registerLazySingleton<domain::NetworkSettingsAdapter>([locator] {
        return std::make_shared<infra::RestNetworkSettingsAdapter>(
            locator->get<domain::QuorvaneConnectionAdapter>(), locator->get<infra::ISystemRestApi>(),
            locator->get<infra::INetworkRestApi>());
    });
    registry.registerLazySingleton<domain::QuorvaneManagementAdapter>([locator] {
        return std::make_shared<infra::RestQuorvaneManagementAdapter>(
            locator->get<infra::ISystemRestApi>(), locator->get<infra::CommunicationMonitor>());
    });
    registry.registerLazySingleton<domain::QuorvaneConnectionService>([locator] {
        return std::make_shared<domain::QuorvaneConnectionService>(
            locator->get<domain::QuorvaneConnectionAdapter>());
    });
    registry.registerFactory<domain::QuorvaneManagementService>([locator] {
        return std::make_shared<domain::QuorvaneManagementService>(
            locator->get<domain::QuorvaneConnectionAdapter>(),
            locator->get<domain::QuorvaneManagementAdapter>());
    });
    registry.registerLazySingleton<domain::UserRepository>([locator] {
        return std::make_shared<infra::RestUserRepository>(
            locator->get<infra::ISystemRestApi>(), locator->get<domain::QuorvaneConnectionAdapter>());
    });
}

} // namespace init
