#include "init/cloud_module.h"

#include "application/monitoring_cloud/monitoring_cloud_cubit.h"
#include "application/om_solo_connection/om_solo_connection_cubit.h"
#include "domain/monitoring_cloud/monitoring_cloud_access_adapter.h"
#include "domain/platform/deep_link_listener.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/async/clock.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/monitoring_cloud/rest_monitoring_cloud_access_adapter.h"
#include "infrastructure/ombrix_solo/oauth2_rest_caller.h"
#include "infrastructure/ombrix_solo/rest_om_solo_connection_adapter.h"
#include "infrastructure/ombrix_solo/rest_ombrix_solo_api.h"

namespace init {
namespace {

std::shared_ptr<infra::OAuth2RestCaller> newCaller(foundation::ServiceLocator& registry)
{
    return std::make_shared<infra::OAuth2RestCaller>(*registry.get<infra::CloudSettings>(),
        registry.get<infra::SecureStorage>(), registry.get<foundation::Clock>());
}

} // namespace

void registerCloud(foundation::ServiceLocator& registry, infra::CloudSettings settings)
{
    auto* locator = &registry;
    registry.registerSingleton<infra::CloudSettings>(
        [&settings] { return std::make_shared<infra::CloudSettings>(std::move(settings)); });
    registry.registerLazySingleton<infra::OAuth2Caller>([locator] { return newCaller(*locator); });
    registry.registerSingleton<infra::OmbrixSoloApi>([locator] {
        return std::make_shared<infra::RestOmbrixSoloApi>(
            locator->get<infra::OAuth2Caller>(), *locator->get<infra::CloudSettings>());
    });
    registry.registerLazySingleton<infra::OmSoloConnectionAdapter>([locator] {
        return std::make_shared<infra::RestOmSoloConnectionAdapter>(
            locator->get<infra::OmbrixSoloApi>(), locator->get<infra::SecureStorage>());
    });
    registry.registerFactory<infra::TokenHandler>(
        [locator] { return std::make_shared<infra::TokenHandler>(locator->get<infra::SecureStorage>()); });
    // A client of its own: a registration leaves it holding the exchanged token, and the portal's shared
    // client must keep the account's tokens.
    registry.registerSingleton<domain::MonitoringCloudAccessAdapter>([locator] {
        return std::make_shared<infra::RestMonitoringCloudAccessAdapter>(newCaller(*locator),
            locator->get<infra::IRestCaller>(), locator->get<infra::TokenHandler>(),
            *locator->get<infra::CloudSettings>());
    });
    registerCloudStateHolders(registry);
}

void registerCloudStateHolders(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerFactory<app::OmSoloConnectionCubit>([locator] {
        const auto& settings = *locator->get<infra::CloudSettings>();
        return std::make_shared<app::OmSoloConnectionCubit>(locator->get<infra::OmSoloConnectionAdapter>(),
            locator->get<domain::DeepLinkListener>(),
            app::OmSoloConnectionCubit::Settings { settings.appScheme, QUrl(settings.portalBaseAddress) });
    });
    registry.registerFactory<app::MonitoringCloudCubit>([locator] {
        return std::make_shared<app::MonitoringCloudCubit>(
            locator->get<domain::MonitoringCloudAccessAdapter>(), [locator] {
                return locator->isRegistered<domain::Quorvane>()
                    ? std::shared_ptr<const domain::Quorvane>(locator->get<domain::Quorvane>())
                    : nullptr;
            });
    });
}

} // namespace init
