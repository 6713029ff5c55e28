#include "init/session_module.h"

#include "application/quorvane_system/session/communication_busy_idle_cubit.h"
#include "application/quorvane_system/session/connected_quorvane_info_cubit.h"
#include "application/quorvane_system/session/data_preloading_cubit.h"
#include "application/quorvane_system/session/get_quorvane_cubit.h"
#include "application/quorvane_system/session/session_health_cubit.h"
#include "domain/light_management/quorvane_initial_configuration_loader.h"
#include "domain/light_management/quorvane_initial_repo_loader.h"
#include "domain/quorvane_system/error_handling/session_information.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_service.h"
#include "foundation/events/event_bus.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/rest_api/rest_caller/communication_monitor.h"

namespace init {

void registerSessionStateHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<app::ConnectedQuorvaneInfoCubit>(
        [locator] { return std::make_shared<app::ConnectedQuorvaneInfoCubit>(*locator); });
    registry.registerFactory<domain::SessionInformation>(
        [] { return std::make_shared<domain::SessionInformation>(); });
    registry.registerFactory<app::DataPreloadingCubit>([locator] {
        return std::make_shared<app::DataPreloadingCubit>(
            locator->get<domain::QuorvaneInitialConfigurationLoader>(),
            locator->get<domain::QuorvaneInitialRepoLoader>());
    });
}

void registerLoggedInSessionStateHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<app::CommunicationBusyIdleCubit>([locator] {
        return std::make_shared<app::CommunicationBusyIdleCubit>(locator->get<infra::CommunicationMonitor>());
    });
    registry.registerFactory<app::GetQuorvaneCubit>([locator] {
        return std::make_shared<app::GetQuorvaneCubit>(*locator, locator->get<foundation::EventBus>());
    });
    registry.registerFactory<app::SessionHealthCubit>([locator] {
        return std::make_shared<app::SessionHealthCubit>(
            locator->get<domain::SessionInformation>(), locator->get<domain::QuorvaneConnectionService>());
    });
}

} // namespace init
