#include "application/quorvane_system/scope_service.h"
#include "domain/light_management/logical_device/basic_switch_service.h"
#include "infrastructure/light_management/device_types/rest_device_type_info_repository.h"
#include "infrastructure/light_management/logical_device/rest_logical_device_adapter.h"
#include "infrastructure/light_management/logical_device/rest_logical_device_repository.h"
#include "infrastructure/light_management/physical_device/rest_physical_device_repository.h"
#include "infrastructure/light_management/physical_device/rest_virtual_lights_repository.h"
#include "support/initialized_registry.h"

#include <gtest/gtest.h>

namespace {

class DeviceRepositoryRegistrations : public test::InitializedRegistry
{
protected:
    template <typename Interface, typename Implementation> std::shared_ptr<Interface> oneInstanceOf()
    {
        const auto seen = registry.get<Interface>();
        EXPECT_NE(std::dynamic_pointer_cast<Implementation>(seen), nullptr) << typeid(Interface).name();
        EXPECT_EQ(seen, registry.get<Interface>()) << typeid(Interface).name();
        return seen;
    }
};

// A login builds one of each; its end disposes the two observable repositories and forgets them all.
TEST_F(DeviceRepositoryRegistrations, OneOfEachPerLoginAndTheObservableOnesDisposedAtItsEnd)
{
    EXPECT_FALSE(registry.isRegistered<domain::LogicalDeviceRepository>());
    init::initLoggedInScope(registry);

    const auto logical = oneInstanceOf<domain::LogicalDeviceRepository, infra::RestLogicalDeviceRepository>();
    const auto types = oneInstanceOf<domain::DeviceTypeInfoRepository, infra::RestDeviceTypeInfoRepository>();
    oneInstanceOf<domain::PhysicalDeviceRepository, infra::RestPhysicalDeviceRepository>();
    oneInstanceOf<domain::VirtualLightRepository, infra::RestVirtualLightsRepository>();
    oneInstanceOf<domain::LogicalDeviceAdapter, infra::RestLogicalDeviceAdapter>();
    oneInstanceOf<infra::RestLightRepository, infra::RestLightRepository>();
    oneInstanceOf<infra::RestBasicSensorRepository, infra::RestBasicSensorRepository>();
    oneInstanceOf<infra::RestBasicSwitchRepository, infra::RestBasicSwitchRepository>();
    EXPECT_NE(registry.get<domain::BasicSwitchService>(), nullptr);

    ASSERT_FALSE(test::runTask(registry.dropScope(app::ScopeService::loggedInScopeName())).threw());

    EXPECT_TRUE(logical->isDisposed());
    EXPECT_TRUE(types->isDisposed());
    EXPECT_FALSE(registry.isRegistered<domain::LogicalDeviceRepository>());
    EXPECT_FALSE(registry.isRegistered<domain::DeviceTypeInfoRepository>());
    EXPECT_FALSE(registry.isRegistered<domain::PhysicalDeviceRepository>());
}

} // namespace
