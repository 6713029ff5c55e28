#include "domain/platform/changelog_adapter.h"
#include "domain/platform/deep_link_listener.h"
#include "domain/platform/file_picker.h"
#include "domain/platform/license_texts_adapter.h"
#include "domain/platform/permission_rationale_adapter.h"
#include "domain/platform/share.h"
#include "domain/platform/web_browser_adapter.h"
#include "domain/platform/wifi_connection_repository.h"
#include "domain/quorvane_system/quorvane_discovery/quorvane_discovery_adapter.h"
#include "infrastructure/platform_adapters/connectivity/source_ip_address_resolver.h"
#include "support/initialized_registry.h"

#include <gtest/gtest.h>

namespace {

using PlatformAdapterRegistrations = test::InitializedRegistry;

TEST_F(PlatformAdapterRegistrations, RootScopeBuildsEachAdapterWithItsLifetime)
{
    EXPECT_EQ(
        registry.get<domain::QuorvaneDiscoveryAdapter>(), registry.get<domain::QuorvaneDiscoveryAdapter>());
    EXPECT_EQ(registry.get<domain::DeepLinkListener>(), registry.get<domain::DeepLinkListener>());
    EXPECT_NE(registry.get<domain::ChangelogAdapter>(), registry.get<domain::ChangelogAdapter>());
    EXPECT_NE(registry.get<domain::FilePicker>(), nullptr);
    EXPECT_NE(registry.get<domain::Share>(), nullptr);
    EXPECT_NE(registry.get<domain::WebBrowserAdapter>(), nullptr);
    EXPECT_NE(registry.get<domain::LicenseTextsAdapter>(), nullptr);
    EXPECT_NE(registry.get<domain::IWifiConnectionRepository>(), nullptr);
    EXPECT_NE(registry.get<infra::SourceIpAddressResolver>(), nullptr);
    EXPECT_NE(registry.get<domain::PermissionRationaleAdapter>(), nullptr);
}

} // namespace
