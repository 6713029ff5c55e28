/*
 * Checks which concrete REST client answers for each system interface and from when it can be
 * requested. Four clients are resolved before a login, then the structure client is shown to be
 * unregistered until initLoggedInScope has run. Within the login it is one shared object.
 */
#include "infrastructure/rest_api/rest_api/device_interface_rest_api.h"
#include "infrastructure/rest_api/rest_api/eventing_rest_api.h"
#include "infrastructure/rest_api/rest_api/rest_device_type_info_api.h"
#include "infrastructure/rest_api/rest_api/structure_migration_rest_api.h"
#include "infrastructure/rest_api/rest_api/structure_rest_api.h"
#include "support/initialized_registry.h"

#include <gtest/gtest.h>

namespace {

using SystemRestRegistrations = test::InitializedRegistry;

// The eventing, device-interface, device-type and migration clients live as long as the application; the
// structure client only while a login is active.
TEST_F(SystemRestRegistrations, StructureClientBelongsToTheLogin)
{
    // The cast gives null if the interface is bound to another class, so each of these checks
    // covers both the registration and its implementation.
    EXPECT_NE(
        std::dynamic_pointer_cast<infra::EventingRestApi>(registry.get<infra::IEventingRestApi>()), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<infra::StructureMigrationRestApi>(
                  registry.get<infra::IDbMigrationRestApi>()),
        nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<infra::DeviceInterfaceRestApi>(
                  registry.get<infra::IDeviceInterfaceRestApi>()),
        nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestDeviceTypeInfoApi>(
                  registry.get<infra::IDeviceTypeInfoRestApi>()),
        nullptr);
    // Must come before initLoggedInScope, which registers the structure client; afterwards this
    // check would fail.
    EXPECT_FALSE(registry.isRegistered<infra::IStructureRestApi>());

    init::initLoggedInScope(registry);

    const auto structure = registry.get<infra::IStructureRestApi>();
    EXPECT_NE(std::dynamic_pointer_cast<infra::StructureRestApi>(structure), nullptr);
    EXPECT_EQ(structure, registry.get<infra::IStructureRestApi>());
}

} // namespace
