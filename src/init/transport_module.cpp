#include "init/transport_module.h"

#include "domain/platform/preferences.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/quorvane_connection/certificate_pin_store.h"
#include "infrastructure/quorvane_connection/http_client_provider.h"
#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_caller/communication_monitor.h"
#include "infrastructure/rest_api/rest_caller/rest_caller.h"
#include "infrastructure/stored_credentials/connection_preferences.h"
#include "infrastructure/stored_credentials/keychain_store.h"
#include "infrastructure/stored_credentials/om_stored_credentials.h"

namespace init {

void registerTransport(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<infra::CommunicationMonitor>(
        [] { return std::make_shared<infra::CommunicationMonitor>(); });
    registry.registerLazySingleton<infra::CertificatePinStore>([locator] {
        return std::make_shared<infra::CertificatePinStore>(locator->get<domain::Preferences>());
    });
    registry.registerFactory<infra::HttpClientProvider>([locator] {
        return std::make_shared<infra::HttpClientProvider>(locator->get<infra::CertificatePinStore>());
    });
    registry.registerLazySingleton<infra::ApiUtils>(
        [locator] { return std::make_shared<infra::ApiUtils>(locator->get<infra::CommunicationMonitor>()); });
    registry.registerLazySingleton<infra::IRestCaller>([locator] {
        return std::make_shared<infra::RestCaller>(
            locator->get<infra::HttpClientProvider>(), locator->get<infra::CommunicationMonitor>());
    });
}

void registerStoredCredentials(foundation::ServiceLocator& registry)
{
    auto* locator = &registry;
    registry.registerLazySingleton<infra::SecureStorage>([] {
        return std::make_shared<infra::OmStoredCredentials>(std::make_shared<infra::KeychainStore>());
    });
    registry.registerFactory<infra::ConnectionPreferences>([locator] {
        return std::make_shared<infra::ConnectionPreferences>(locator->get<domain::Preferences>(),
            locator->get<infra::SecureStorage>(), locator->get<domain::CertificatePins>());
    });
}

} // namespace init
