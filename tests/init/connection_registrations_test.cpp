#include "application/quorvane_system/permission_rationale_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "application/quorvane_system/quorvane_discovery_cubit.h"
#include "application/quorvane_system/wifi_connection_cubit.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_service.h"
#include "infrastructure/network_settings/rest_network_settings_adapter.h"
#include "infrastructure/quorvane_connection/certificate_pin_store.h"
#include "infrastructure/quorvane_connection/http_client_provider.h"
#include "infrastructure/quorvane_connection/rest_connection_adapter.h"
#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_caller/communication_monitor.h"
#include "infrastructure/rest_api/rest_caller/rest_caller.h"
#include "infrastructure/stored_credentials/connection_preferences.h"
#include "infrastructure/stored_credentials/om_stored_credentials.h"
#include "infrastructure/user_management/rest_quorvane_management_adapter.h"
#include "infrastructure/user_management/rest_user_repository.h"
#include "misc/uuid_service.h"
#include "support/initialized_registry.h"

#include <gtest/gtest.h>

namespace {

using ConnectionRegistrations = test::InitializedRegistry;

TEST_F(ConnectionRegistrations, transportObjectsAreSharedWhereTheyHoldState)
{
    EXPECT_TRUE(registry.isRegistered<foundation::UuidService>());
    const auto caller = registry.get<infra::IRestCaller>();
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestCaller>(caller), nullptr);
    EXPECT_EQ(caller, registry.get<infra::IRestCaller>());
    EXPECT_EQ(registry.get<infra::CommunicationMonitor>(), registry.get<infra::CommunicationMonitor>());
    EXPECT_EQ(registry.get<infra::ApiUtils>(), registry.get<infra::ApiUtils>());
    EXPECT_EQ(registry.get<infra::CertificatePinStore>(), registry.get<infra::CertificatePinStore>());
    EXPECT_NE(registry.get<infra::HttpClientProvider>(), registry.get<infra::HttpClientProvider>());
}

TEST_F(ConnectionRegistrations, oneSecureStoreServesEveryConnectionPreferences)
{
    const auto storage = registry.get<infra::SecureStorage>();
    EXPECT_NE(std::dynamic_pointer_cast<infra::OmStoredCredentials>(storage), nullptr);
    EXPECT_EQ(storage, registry.get<infra::SecureStorage>());
    EXPECT_NE(registry.get<infra::ConnectionPreferences>(), registry.get<infra::ConnectionPreferences>());
}

} // namespace

TEST_F(ConnectionRegistrations, sessionServicesAreSingleInstancesOverTheRestImplementations)
{
    const auto adapter = registry.get<domain::QuorvaneConnectionAdapter>();
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestConnectionAdapter>(adapter), nullptr);
    EXPECT_EQ(adapter, registry.get<domain::QuorvaneConnectionAdapter>());
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestNetworkSettingsAdapter>(
                  registry.get<domain::NetworkSettingsAdapter>()),
        nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestUserRepository>(registry.get<domain::UserRepository>()),
        nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestQuorvaneManagementAdapter>(
                  registry.get<domain::QuorvaneManagementAdapter>()),
        nullptr);
    EXPECT_EQ(
        registry.get<domain::QuorvaneConnectionService>(), registry.get<domain::QuorvaneConnectionService>());
}

TEST_F(ConnectionRegistrations, loginRoadHoldersAreNewOnEveryRequestOverTheSharedServices)
{
    const auto connection = registry.get<app::QuorvaneConnectionCubit>();
    EXPECT_NE(connection, registry.get<app::QuorvaneConnectionCubit>());
    EXPECT_TRUE(connection->state().is<app::QuorvaneConnectionState::Unauthorized>());
    EXPECT_NE(registry.get<app::QuorvaneDiscoveryCubit>(), registry.get<app::QuorvaneDiscoveryCubit>());
    EXPECT_NE(registry.get<app::WifiConnectionCubit>(), registry.get<app::WifiConnectionCubit>());
    EXPECT_NE(registry.get<app::PermissionRationaleCubit>(), registry.get<app::PermissionRationaleCubit>());
    EXPECT_EQ(registry.get<domain::CertificatePins>(),
        std::static_pointer_cast<domain::CertificatePins>(registry.get<infra::CertificatePinStore>()));
}
