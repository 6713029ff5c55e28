#include "application/quorvane_system/scope_service.h"
#include "infrastructure/light_management/device_interfaces/rest_device_interface_adapter.h"
#include "infrastructure/light_management/device_interfaces/rest_device_interface_repository.h"
#include "support/initialized_registry.h"

#include <gtest/gtest.h>

namespace {

using DeviceInterfaceRegistrations = test::InitializedRegistry;

// The scan reader is a root factory; a login builds one repository and one adapter, each scan streamer
// request a new streamer, and the end of the login forgets them.
TEST_F(DeviceInterfaceRegistrations, OneRepositoryAndAdapterPerLogin)
{
    const auto reader = registry.get<infra::RestDeviceScanInformationAdapter>();
    EXPECT_NE(reader, nullptr);
    EXPECT_NE(reader, registry.get<infra::RestDeviceScanInformationAdapter>());
    EXPECT_FALSE(registry.isRegistered<domain::DeviceInterfaceRepository>());

    init::initLoggedInScope(registry);
    const auto repository = registry.get<domain::DeviceInterfaceRepository>();
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestDeviceInterfaceRepository>(repository), nullptr);
    EXPECT_EQ(repository, registry.get<domain::DeviceInterfaceRepository>());
    const auto adapter = registry.get<domain::DeviceInterfaceAdapter>();
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestDeviceInterfaceAdapter>(adapter), nullptr);
    EXPECT_EQ(adapter, registry.get<domain::DeviceInterfaceAdapter>());
    EXPECT_EQ(adapter->currentState(), domain::DeviceInterfaceAdapterState::idle);
    EXPECT_NE(registry.get<infra::RestDeviceScanStreamer>(), registry.get<infra::RestDeviceScanStreamer>());

    ASSERT_FALSE(test::runTask(registry.dropScope(app::ScopeService::loggedInScopeName())).threw());
    EXPECT_FALSE(registry.isRegistered<domain::DeviceInterfaceRepository>());
    EXPECT_FALSE(registry.isRegistered<domain::DeviceInterfaceAdapter>());
    EXPECT_FALSE(registry.isRegistered<infra::RestDeviceScanStreamer>());
}

} // namespace
