#include "application/quorvane_system/configuration_migration/configuration_migration_cubit.h"

#include "infrastructure/configuration_migration/basic_lighting_migration.h"
#include "infrastructure/configuration_migration/hcl_migration.h"
#include "infrastructure/configuration_migration/migration_fixture.h"
#include "infrastructure/configuration_migration/rest_configuration_migration_adapter.h"
#include "infrastructure/configuration_migration/structure_database_migration.h"
#include "infrastructure/rest_api/rest_api/system_rest_api.h"
#include "state_recorder.h"

#include <gtest/gtest.h>

namespace {

using app::ConfigurationMigrationCubit;
using domain::QuorvaneFeature;
using test::Json;

class ConfigurationMigrationCubitTest : public test::MigrationFixture
{
protected:
    std::shared_ptr<const domain::Quorvane> controllerRecord(bool apex) const
    {
        foundation::OrderedSet<QuorvaneFeature> features;
        if (apex)
            features.insert(QuorvaneFeature::apex);
        return std::make_shared<const domain::Quorvane>(domain::Quorvane::Fields {
            .address = domain::QuorvaneAddress(domain::IP(controller->host()), controller->port()),
            .username = domain::Username(QStringLiteral("administrator")),
            .password = domain::Password(QStringLiteral("pandoret")),
            .features = features,
        });
    }

    // A holder over fresh migrations, as the registry builds it for each dashboard.
    std::unique_ptr<ConfigurationMigrationCubit> cubit(bool apex) const
    {
        auto modules = std::make_shared<infra::CachedTaskModuleRestApi>(taskModuleApi, caller, apiUtils);
        auto structure
            = std::make_shared<infra::StructureDatabaseMigration>(migrationApi, *controllerRecord(apex));
        return std::make_unique<ConfigurationMigrationCubit>(ConfigurationMigrationCubit::Dependencies {
            std::make_shared<infra::SystemRestApi>(caller, apiUtils),
            structure,
            std::make_shared<infra::RestConfigurationMigrationAdapter>(
                std::make_shared<infra::HclMigration>(modules),
                std::make_shared<infra::BasicLightingMigration>(modules), structure),
            controllerRecord(apex),
        });
    }

    // The states the check publishes.
    QStringList check(ConfigurationMigrationCubit& holder)
    {
        test::StateRecorder<ConfigurationMigrationCubit> states(holder);
        EXPECT_FALSE(test::runTask(holder.checkIfMigrationIsRequired()).threw());
        return states.take();
    }

    void keepsConfiguration(bool keeps)
    {
        controller->resources().set(
            QStringLiteral("rest/system/session"), Json { { "persistentSaving", keeps } });
    }
};

const QString checking = QStringLiteral("ConfigurationMigrationState.checking()");
const QString notRequired = QStringLiteral("ConfigurationMigrationState.notRequired()");

TEST_F(ConfigurationMigrationCubitTest, AControllerThatForgetsItsConfigurationIsSwitchedToKeepingIt)
{
    for (const bool apex : { false, true }) {
        SCOPED_TRACE(apex ? "apex" : "wifi");
        keepsConfiguration(false);
        addModules(test::hclModules);
        const qsizetype from = requestCount();

        EXPECT_EQ(check(*cubit(apex)), QStringList({ checking, notRequired }));

        QStringList expected { QStringLiteral("PUT rest/system/session") };
        if (apex)
            expected.append(QStringLiteral("POST rest/system/dbmigration"));
        EXPECT_EQ(writesSince(from), expected);
        EXPECT_EQ(controller->resources().get(QStringLiteral("rest/system/session")),
            Json({ { "persistentSaving", true } }));
        removeModules(test::hclModules);
    }
}

TEST_F(ConfigurationMigrationCubitTest, AKeptConfigurationIsCheckedByTheMigrations)
{
    struct Row
    {
        const char* name;
        bool hcl;
        bool timeDependentBasicLighting;
        QString outcome;
    };
    const Row rows[] = {
        { "nothing to migrate", false, false, notRequired },
        { "colour sequencers", true, false,
            QStringLiteral("ConfigurationMigrationState.required(migrationInformation: "
                           "MigrationRequireInformation.migrationRequired)") },
        { "the time-interval answer wins", true, true,
            QStringLiteral("ConfigurationMigrationState.required(migrationInformation: "
                           "MigrationRequireInformation.migrationRequiredForBasicLightingTimeInterval)") },
    };
    keepsConfiguration(true);
    controller->resources().set(
        QStringLiteral("rest/system/dbmigration"), Json { { "lastMigration", "v2" } });
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.hcl)
            addModules(test::hclModules);
        if (row.timeDependentBasicLighting) {
            addModules(test::basicLightingModules);
            Json sequencer = module(QStringLiteral("bs5"));
            sequencer["sequenceCount"] = 8;
            putModule(sequencer);
        }
        const qsizetype from = requestCount();

        EXPECT_EQ(check(*cubit(true)), QStringList({ checking, row.outcome }));

        EXPECT_TRUE(writesSince(from).isEmpty());
        removeModules(test::hclModules);
        removeModules(test::basicLightingModules);
    }
}

TEST_F(ConfigurationMigrationCubitTest, AFailedCheckLetsTheDashboardOpen)
{
    keepsConfiguration(false);
    controller->failFirst("GET", QStringLiteral("rest/system/session"), 500);
    const qsizetype from = requestCount();

    EXPECT_EQ(check(*cubit(true)), QStringList({ checking, notRequired }));

    EXPECT_TRUE(writesSince(from).isEmpty());
}

TEST_F(ConfigurationMigrationCubitTest, RunningTheMigrationsAnswersWhetherTheyAllWent)
{
    keepsConfiguration(true);
    addModules(test::hclModules);
    auto holder = cubit(false);
    test::StateRecorder<ConfigurationMigrationCubit> states(*holder);

    EXPECT_TRUE(test::valueOf(holder->executeMigration()));
    controller->failFirst("DELETE", QStringLiteral("rest/devices/taskmodules/hcl2"), 500);
    addModules(test::hclModules);
    EXPECT_FALSE(test::valueOf(cubit(false)->executeMigration()));
    EXPECT_TRUE(states.take().isEmpty());
}

} // namespace
