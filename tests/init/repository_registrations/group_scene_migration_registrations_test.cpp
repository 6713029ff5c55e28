/*
 * Checks which scene, group and migration objects are shared within a login and which are built
 * per request. Each test logs in through the fixture, requests a type twice and compares the
 * pointers. The two repository tests also log out and in again, to show that the new login does
 * not hand back the old repository. Casts to the concrete class confirm the implementation behind
 * each repository interface.
 */
#include "application/quorvane_system/scope_service.h"
#include "domain/light_management/group/group_adapter.h"
#include "domain/light_management/group/group_service.h"
#include "domain/light_management/light_scene/light_scene_adapter.h"
#include "domain/light_management/light_scene/light_scene_create_service.h"
#include "domain/quorvane_system/migration/configuration_migration_adapter.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "infrastructure/configuration_migration/hcl_migration.h"
#include "infrastructure/light_management/group/rest_group_repository.h"
#include "infrastructure/light_management/light_scene/rest_light_scene_repository.h"
#include "support/initialized_registry.h"

namespace {

class GroupSceneMigrationRegistrations : public test::InitializedRegistry
{
protected:
    void logIn()
    {
        init::initLoggedInScope(registry);
        // Registered after the login scope is set up, so it belongs to that scope and goes when
        // logOut drops it. That order lets the second logIn of a test register it again.
        registry.registerSingleton<domain::Quorvane>(
            std::make_shared<domain::Quorvane>(domain::Quorvane::Fields {
                .address = domain::QuorvaneAddress(domain::IP(QStringLiteral("127.0.0.1"))),
                .username = domain::Username(QStringLiteral("administrator")),
                .password = domain::Password(QStringLiteral("pandoret")) }));
    }

    void logOut()
    {
        // The scope is dropped by the name ScopeService gives it, and the task has run before the
        // next logIn.
        const auto dropped = test::runTask(registry.dropScope(app::ScopeService::loggedInScopeName()));
        ASSERT_FALSE(dropped.threw());
    }
};

// The scene repository and adapter live as long as one login; a new login builds them anew.
TEST_F(GroupSceneMigrationRegistrations, ScenesBelongToOneLogin)
{
    EXPECT_FALSE(registry.isRegistered<domain::LightSceneRepository>());
    logIn();

    const auto repository = registry.get<domain::LightSceneRepository>();
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestLightSceneRepository>(repository), nullptr);
    // Equal pointers show that the login keeps one repository and does not build another on the
    // second request.
    EXPECT_EQ(registry.get<domain::LightSceneRepository>(), repository);
    EXPECT_EQ(registry.get<domain::LightSceneAdapter>(), registry.get<domain::LightSceneAdapter>());
    EXPECT_NE(registry.get<domain::LightSceneCreateService>(), nullptr);

    logOut();
    logIn();
    // The variable still owns the first login's repository, so the new one cannot sit at the same
    // address and compare equal by chance.
    EXPECT_NE(registry.get<domain::LightSceneRepository>(), repository);
}

// The group repository lives as long as one login; the group service is built over it for every request.
TEST_F(GroupSceneMigrationRegistrations, GroupsBelongToOneLogin)
{
    EXPECT_FALSE(registry.isRegistered<domain::GroupRepository>());
    logIn();

    const auto repository = registry.get<domain::GroupRepository>();
    EXPECT_NE(std::dynamic_pointer_cast<infra::RestGroupRepository>(repository), nullptr);
    EXPECT_EQ(registry.get<domain::GroupRepository>(), repository);
    // Two requests within one login give two services, while the repository above stayed the same
    // object.
    EXPECT_NE(registry.get<domain::GroupService>(), registry.get<domain::GroupService>());

    logOut();
    logIn();
    EXPECT_NE(registry.get<domain::GroupRepository>(), repository);
}

// The group adapter and the migrations are built for every request, with the clients of the login.
TEST_F(GroupSceneMigrationRegistrations, AdaptersAreNewForEveryRequestDuringALogin)
{
    logIn();

    // Both temporaries exist during the comparison, so unequal pointers mean two objects built in
    // the same login.
    EXPECT_NE(registry.get<domain::GroupAdapter>(), registry.get<domain::GroupAdapter>());
    EXPECT_NE(registry.get<domain::ConfigurationMigrationAdapter>(),
        registry.get<domain::ConfigurationMigrationAdapter>());
    EXPECT_NE(registry.get<infra::HclMigration>(), registry.get<infra::HclMigration>());
}

} // namespace
