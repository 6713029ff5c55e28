/*
 * Checks the adapter that joins the structure, HCL and basic lighting migrations into one answer
 * and one run. When asked, it combines the answers, and the loss of time-dependent basic lighting
 * outranks a plain required migration. When executed, it goes through structure, HCL and basic
 * lighting in that order, and a failure ends the run. The structure database is consulted only for
 * a controller with the apex feature, which the tests see by counting requests to its path.
 */
#include "infrastructure/configuration_migration/rest_configuration_migration_adapter.h"

#include "infrastructure/configuration_migration/basic_lighting_migration.h"
#include "infrastructure/configuration_migration/hcl_migration.h"
#include "infrastructure/configuration_migration/structure_database_migration.h"
#include "migration_fixture.h"

#include "domain/light_management/domain_error/domain_error_exception.h"

namespace {

using domain::MigrationRequireInformation;
using domain::QuorvaneFeature;
using test::Json;

// Used for reading the state with GET and for starting the structure migration with POST.
const QString migrationPath = QStringLiteral("rest/system/dbmigration");

class ConfigurationMigrationAdapterTest : public test::MigrationFixture
{
protected:
    // The address is that of the simulated controller, and the feature set is empty unless apex is
    // asked for, so apex is the only difference between two records.
    domain::Quorvane controllerRecord(bool apex) const
    {
        foundation::OrderedSet<QuorvaneFeature> features;
        if (apex)
            features.insert(QuorvaneFeature::apex);
        return domain::Quorvane(domain::Quorvane::Fields {
            .address = domain::QuorvaneAddress(domain::IP(controller->host()), controller->port()),
            .username = domain::Username(QStringLiteral("administrator")),
            .password = domain::Password(QStringLiteral("pandoret")),
            .features = features,
        });
    }

    // Fresh migrations over a fresh caching client, as the registry builds them for each request.
    infra::RestConfigurationMigrationAdapter adapter(bool apex) const
    {
        // The HCL and basic lighting migrations share this one client, while the structure
        // migration works through an API of its own.
        auto modules = std::make_shared<infra::CachedTaskModuleRestApi>(taskModuleApi, caller, apiUtils);
        return infra::RestConfigurationMigrationAdapter(std::make_shared<infra::HclMigration>(modules),
            std::make_shared<infra::BasicLightingMigration>(modules),
            std::make_shared<infra::StructureDatabaseMigration>(migrationApi, controllerRecord(apex)));
    }

    // Compares the whole path and ignores the method, so reads and POSTs are counted alike.
    qsizetype requestsTo(const QString& path) const
    {
        return std::count_if(controller->requests().cbegin(), controller->requests().cend(),
            [&path](const test::SimulatedRequest& request) { return request.path == path; });
    }

    // Eight steps are one more than can be carried over. The sequencer must already be on the
    // controller, so the basic lighting modules have to be added first.
    void makeTimeDependent()
    {
        Json sequencer = module(QStringLiteral("bs5"));
        sequencer["sequenceCount"] = 8;
        putModule(sequencer);
    }
};

TEST_F(ConfigurationMigrationAdapterTest, EveryMigrationIsAskedAndTheLossOfBasicLightingWins)
{
    struct Row
    {
        const char* name;
        bool apex;
        // An empty value leaves the structure migration to be done; "v2" means it is done.
        const char* lastMigration;
        bool hcl;
        bool basicLighting;
        bool timeDependent;
        MigrationRequireInformation expected;
    };
    // In the fourth row HCL alone would give the plain answer, but the later basic lighting result
    // replaces it. In the last row structure and basic lighting both ask for the plain one.
    const Row rows[] = {
        { "structure only", true, "", false, false, false, MigrationRequireInformation::migrationRequired },
        { "not apex: no structure read", false, "", false, false, false,
            MigrationRequireInformation::noMigrationRequired },
        { "structure done, HCL", true, "v2", true, false, false,
            MigrationRequireInformation::migrationRequired },
        { "HCL, then time-dependent basic lighting", false, "", true, true, true,
            MigrationRequireInformation::migrationRequiredForBasicLightingTimeInterval },
        { "structure, then basic lighting", true, "", false, true, false,
            MigrationRequireInformation::migrationRequired },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set anew in each row, because the rows differ in it and the controller is shared.
        controller->resources().set(migrationPath, Json { { "lastMigration", row.lastMigration } });
        if (row.hcl)
            addModules(test::hclModules);
        if (row.basicLighting)
            addModules(test::basicLightingModules);
        if (row.timeDependent)
            makeTimeDependent();
        const qsizetype structureReads = requestsTo(migrationPath);

        EXPECT_EQ(run(adapter(row.apex).getRequiredMigration()), row.expected);

        // An apex controller is read exactly once and another one not at all, whatever the other
        // migrations answer.
        EXPECT_EQ(requestsTo(migrationPath) - structureReads, row.apex ? 1 : 0);
        // Both sets are removed even if the row added none, so the next row starts without
        // modules.
        removeModules(test::hclModules);
        removeModules(test::basicLightingModules);
    }
}

// A failing read is not passed on as an error; it counts as no migration required.
TEST_F(ConfigurationMigrationAdapterTest, FailedStructureReadMeansNothingToDo)
{
    controller->injectStatus(501);

    EXPECT_EQ(run(adapter(true).getRequiredMigration()), MigrationRequireInformation::noMigrationRequired);
    // The read did take place and was not repeated after the failure.
    EXPECT_EQ(requestsTo(migrationPath), 1);
}

TEST_F(ConfigurationMigrationAdapterTest, ExecutesTheRequiredMigrationsInOrder)
{
    addModules(test::hclModules);
    addModules(test::basicLightingModules);
    const qsizetype from = requestCount();

    run(adapter(true).executeMigration());

    const QStringList writes = writesSince(from);
    EXPECT_EQ(writes.front(), QStringLiteral("POST ") + migrationPath);
    // Both positions must be neighbours: the last HCL deletion is followed at once by the first
    // basic lighting write. If both were missing, 0 would be compared with -1 and the check would
    // still fail.
    EXPECT_EQ(writes.indexOf(QStringLiteral("DELETE rest/devices/taskmodules/hcl2")) + 1,
        writes.indexOf(QStringLiteral("PUT rest/devices/taskmodules/msc5")));
    EXPECT_EQ(writes.back(), QStringLiteral("DELETE rest/devices/taskmodules/bs6"));
    // A new adapter reads everything again, so this shows the state on the controller and not a
    // remembered answer.
    EXPECT_EQ(run(adapter(true).getRequiredMigration()), MigrationRequireInformation::noMigrationRequired);
}

TEST_F(ConfigurationMigrationAdapterTest, FailureEndsTheRunBeforeLaterMigrations)
{
    addModules(test::hclModules);
    addModules(test::basicLightingModules);
    // The structure migration has nothing to do, so HCL is the first to run and the first that can
    // fail.
    controller->resources().set(migrationPath, Json { { "lastMigration", "v2" } });
    // Limits the fault to a single request, so a later one would succeed if the run wrongly went
    // on.
    bool injected = false;
    // The signal arrives before the answer is chosen, so the injected status hits the very
    // deletion that is being looked at.
    QObject::connect(controller.get(), &test::SimulatedController::requestReceived, controller.get(), [&] {
        if (!injected && controller->requests().back().path == u"rest/devices/taskmodules/hcl2"
            && controller->requests().back().method == "DELETE") {
            injected = true;
            controller->injectStatus(500);
        }
    });
    const qsizetype from = requestCount();

    EXPECT_THROW(run(adapter(true).executeMigration()), domain::DomainErrorException);

    // This PUT is the first write of the basic lighting migration, so its absence shows that the
    // migration never began to write.
    EXPECT_FALSE(writesSince(from).contains(QStringLiteral("PUT rest/devices/taskmodules/msc5")));
}

} // namespace
