#include "domain/monitoring_cloud/monitoring_cloud_access_adapter.h"
#include "infrastructure/monitoring_cloud/rest_monitoring_cloud_access_adapter.h"
#include "infrastructure/ombrix_solo/oauth2_rest_caller.h"
#include "infrastructure/ombrix_solo/rest_om_solo_connection_adapter.h"
#include "infrastructure/ombrix_solo/rest_ombrix_solo_api.h"
#include "support/initialized_registry.h"

#include <gtest/gtest.h>

namespace {

using CloudRegistrations = test::InitializedRegistry;

TEST_F(CloudRegistrations, OneAccountClientServesThePortalAndTheMonitoringCloudIsReady)
{
    const auto caller = registry.get<infra::OAuth2Caller>();
    EXPECT_NE(std::dynamic_pointer_cast<infra::OAuth2RestCaller>(caller), nullptr);
    EXPECT_EQ(caller, registry.get<infra::OAuth2Caller>());
    EXPECT_NE(
        std::dynamic_pointer_cast<infra::RestOmbrixSoloApi>(registry.get<infra::OmbrixSoloApi>()), nullptr);
    const auto adapter = registry.get<infra::OmSoloConnectionAdapter>();
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestOmSoloConnectionAdapter>(adapter), nullptr);
    EXPECT_EQ(adapter, registry.get<infra::OmSoloConnectionAdapter>());
    EXPECT_NE(registry.get<infra::TokenHandler>(), registry.get<infra::TokenHandler>());
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestMonitoringCloudAccessAdapter>(
                  registry.get<domain::MonitoringCloudAccessAdapter>()),
        nullptr);
    const auto settings = registry.get<infra::CloudSettings>();
    EXPECT_EQ(settings->redirectAddress(), QStringLiteral("quorvane://app/authorized"));
    EXPECT_TRUE(settings->portalBaseAddress.startsWith(u"https://"));
}

} // namespace
