#include "init/system_state_module.h"

#include "application/quorvane_system/permission_rationale_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "application/quorvane_system/quorvane_discovery_cubit.h"
#include "application/quorvane_system/scope_service.h"
#include "application/quorvane_system/wifi_connection_cubit.h"
#include "domain/platform/permission_rationale_adapter.h"
#include "domain/platform/platform_info.h"
#include "domain/platform/wifi_connection_repository.h"
#include "domain/quorvane_system/firmware_update/quorvane_firmware_update_adapter.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_service.h"
#include "domain/quorvane_system/quorvane_discovery/quorvane_discovery_adapter.h"
#include "domain/quorvane_system/user_management/user_repository.h"
#include "foundation/events/event_bus.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/quorvane_connection/certificate_pin_store.h"
#include "presentation/utils/app_lifecycle/application_state_follower.h"

namespace init {

void registerSystemStateHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<domain::CertificatePins>(
        [locator] { return locator->get<infra::CertificatePinStore>(); });
    registry.registerFactory<app::PermissionRationaleCubit>([locator] {
        return std::make_shared<app::PermissionRationaleCubit>(
            locator->get<domain::PermissionRationaleAdapter>());
    });
    registry.registerFactory<app::WifiConnectionCubit>([locator] {
        auto cubit
            = std::make_shared<app::WifiConnectionCubit>(locator->get<domain::IWifiConnectionRepository>(),
                locator->get<foundation::EventBus>(), locator->get<domain::PlatformInfo>()->isDesktop());
        ui::followApplicationState(*cubit);
        return cubit;
    });
    registry.registerFactory<app::QuorvaneConnectionCubit>([locator] {
        return std::make_shared<app::QuorvaneConnectionCubit>(app::QuorvaneConnectionCubit::Dependencies {
            locator->get<domain::QuorvaneConnectionService>(),
            locator->get<domain::QuorvaneFirmwareUpdateAdapter>(),
            locator->get<domain::UserRepository>(),
            locator->get<app::ScopeService>(),
            locator->get<foundation::EventBus>(),
            locator->get<domain::CertificatePins>(),
            locator,
        });
    });
    registry.registerFactory<app::QuorvaneDiscoveryCubit>([locator] {
        return std::make_shared<app::QuorvaneDiscoveryCubit>(
            locator->get<domain::QuorvaneDiscoveryAdapter>());
    });
}

} // namespace init
