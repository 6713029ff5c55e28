#include "infrastructure/configuration_migration/hcl_migration.h"

#include "migration_fixture.h"

#include "domain/light_management/domain_error/domain_error_exception.h"

namespace {

using domain::MigrationRequireInformation;
using test::Json;

class HclMigrationTest : public test::MigrationFixture
{
protected:
    HclMigrationTest() { addModules(test::hclModules); }

    infra::HclMigration migration { taskModules };
};

TEST_F(HclMigrationTest, SplitsEverySequencerPerGroupAndDeletesEachAfterItsOutputs)
{
    EXPECT_EQ(run(migration.getRequiredMigration()), MigrationRequireInformation::migrationRequired);
    const qsizetype from = requestCount();

    run(migration.executeMigration());

    const QString office = QStringLiteral("rest/devices/taskmodules/n1");
    const QString hall = QStringLiteral("rest/devices/taskmodules/n2");
    const QString kitchen = QStringLiteral("rest/devices/taskmodules/n3");
    EXPECT_EQ(writesSince(from),
        QStringList({ QStringLiteral("POST rest/devices/taskmodules"), QStringLiteral("POST ") + office,
            QStringLiteral("POST ") + office, QStringLiteral("POST ") + office,
            QStringLiteral("POST ") + office, QStringLiteral("PUT ") + office,
            QStringLiteral("POST rest/devices/taskmodules"), QStringLiteral("POST ") + hall,
            QStringLiteral("POST ") + hall, QStringLiteral("POST ") + hall, QStringLiteral("PUT ") + hall,
            QStringLiteral("DELETE rest/devices/taskmodules/hcl1"),
            QStringLiteral("POST rest/devices/taskmodules"), QStringLiteral("POST ") + kitchen,
            QStringLiteral("POST ") + kitchen, QStringLiteral("DELETE rest/devices/taskmodules/hcl2") }));
    // Office keeps the link to its presence control; the spare module drives no group of the sequencer.
    EXPECT_EQ(colorSequencers(),
        QStringList({ QStringLiteral("HCL for group Office - HCL Office and Hall -> g1 | msc1"),
            QStringLiteral("HCL for group Hall - HCL Office and Hall -> g3 | "),
            QStringLiteral("HCL for group Kitchen - HCL Kitchen -> g2 | ") }));
    const Json original = Json::parse(test::hclModules).at(0);
    for (const QString& id : { QStringLiteral("n1"), QStringLiteral("n2") }) {
        const Json created = module(id);
        EXPECT_EQ(created.at("active"), true);
        EXPECT_EQ(created.at("colorSequence"), original.at("colorSequence"));
        EXPECT_EQ(created.at("generalParameters").at("eventing").at("events"),
            original.at("generalParameters").at("eventing").at("events"));
        EXPECT_EQ(
            created.at("scenes").at(0).at("sceneMemory"), original.at("scenes").at(0).at("sceneMemory"));
    }
    EXPECT_EQ(run(migration.getRequiredMigration()), MigrationRequireInformation::noMigrationRequired);
}

TEST_F(HclMigrationTest, NothingIsWrittenWhileNoSequencerDrivesSeveralGroups)
{
    Json single = module(QStringLiteral("hcl1"));
    single["outputs"].erase(1);
    putModule(single);
    const qsizetype from = requestCount();

    EXPECT_EQ(run(migration.getRequiredMigration()), MigrationRequireInformation::noMigrationRequired);
    run(migration.executeMigration());

    EXPECT_EQ(writesSince(from), QStringList());
}

TEST_F(HclMigrationTest, BasicLightingSequencersAreNeverSplit)
{
    struct Row
    {
        const char* name;
        MigrationRequireInformation expected;
    };
    const Row rows[] = {
        { "Old Basic Lighting Office", MigrationRequireInformation::noMigrationRequired },
        { "Basic Lighting", MigrationRequireInformation::noMigrationRequired },
        { "basic lighting Office", MigrationRequireInformation::migrationRequired },
    };
    for (const Row& row : rows) {
        Json renamed = module(QStringLiteral("hcl1"));
        renamed["name"] = row.name;
        putModule(renamed);
        infra::HclMigration fresh(
            std::make_shared<infra::CachedTaskModuleRestApi>(taskModuleApi, caller, apiUtils));
        EXPECT_EQ(run(fresh.getRequiredMigration()), row.expected) << row.name;
    }
}

TEST_F(HclMigrationTest, SequencerWithoutOutputsIsDeletedWhenAnotherNeedsSplitting)
{
    putModule(Json { { "active", false }, { "id", "hcl0" }, { "name", "HCL unused" },
        { "type", "colorsequencer" }, { "url", "rest/devices/taskmodules/hcl0" } });

    run(migration.executeMigration());

    EXPECT_FALSE(controller->resources().get(QStringLiteral("rest/devices/taskmodules/hcl0")));
    EXPECT_EQ(colorSequencers().size(), 3);
}

// A failure in the middle of a split takes back what was created for that sequencer and keeps it, so the
// groups are never driven twice; running the migration again completes it.
TEST_F(HclMigrationTest, FailedSplitLeavesNoDuplicateAndARerunCompletes)
{
    const QString failing = QStringLiteral("rest/devices/taskmodules/n2");
    bool injected = false;
    QObject::connect(controller.get(), &test::SimulatedController::requestReceived, controller.get(), [&] {
        const test::SimulatedRequest& request = controller->requests().back();
        if (!injected && request.path == failing && request.body.contains("sceneUrl")) {
            injected = true;
            controller->injectStatus(500);
        }
    });
    const qsizetype from = requestCount();

    EXPECT_THROW(run(migration.executeMigration()), domain::DomainErrorException);

    const QStringList writes = writesSince(from);
    EXPECT_EQ(writes.mid(writes.size() - 2),
        QStringList({ QStringLiteral("DELETE rest/devices/taskmodules/n1"),
            QStringLiteral("DELETE rest/devices/taskmodules/n2") }));
    EXPECT_EQ(colorSequencers(),
        QStringList({ QStringLiteral("HCL Office and Hall -> g1,g3 | msc1,tm2"),
            QStringLiteral("HCL Kitchen -> g2 | ") }));

    infra::HclMigration rerun(taskModules);
    EXPECT_EQ(run(rerun.getRequiredMigration()), MigrationRequireInformation::migrationRequired);
    run(rerun.executeMigration());
    EXPECT_EQ(colorSequencers(),
        QStringList({ QStringLiteral("HCL for group Office - HCL Office and Hall -> g1 | msc1"),
            QStringLiteral("HCL for group Hall - HCL Office and Hall -> g3 | "),
            QStringLiteral("HCL for group Kitchen - HCL Kitchen -> g2 | ") }));
}

struct FailedDeleteRow
{
    const char* name;
    bool deleteLands;
    bool listReadFails;
    bool throws;
    QStringList sequencers;
};

void PrintTo(const FailedDeleteRow& row, std::ostream* out)
{
    *out << row.name;
}

class FailedDeleteOfTheOriginal : public HclMigrationTest,
                                  public ::testing::WithParamInterface<FailedDeleteRow>
{
};

// The original's DELETE fails, and the migration reads the list again before it takes anything back: the
// new sequencers are deleted only while the original is still there to drive the groups.
TEST_P(FailedDeleteOfTheOriginal, TakesBackOnlyWhatTheListShowsDuplicate)
{
    const FailedDeleteRow& row = GetParam();
    controller->routeFirst("DELETE", QStringLiteral("rest/devices/taskmodules/hcl1"),
        [this, &row](const test::SimulatedRequest&) {
            if (row.deleteLands)
                removeModules(R"([{"id": "hcl1"}])");
            if (row.listReadFails)
                controller->failFirst("GET", QStringLiteral("rest/devices/taskmodules"), 500);
            return test::SimulatedReply { 500, {} };
        });

    const auto outcome = test::runTask(migration.executeMigration());

    EXPECT_EQ(outcome.threw(), row.throws);
    EXPECT_EQ(colorSequencers(), row.sequencers);
}

const QString splitOffice = QStringLiteral("HCL for group Office - HCL Office and Hall -> g1 | msc1");
const QString splitHall = QStringLiteral("HCL for group Hall - HCL Office and Hall -> g3 | ");
const QString kitchen = QStringLiteral("HCL Kitchen -> g2 | ");

INSTANTIATE_TEST_SUITE_P(Answers, FailedDeleteOfTheOriginal,
    ::testing::Values(
        FailedDeleteRow { "the delete landed and its answer failed: the split is done", true, false, false,
            { splitOffice, splitHall, QStringLiteral("HCL for group Kitchen - HCL Kitchen -> g2 | ") } },
        FailedDeleteRow { "the delete was refused: the original stays alone", false, false, true,
            { QStringLiteral("HCL Office and Hall -> g1,g3 | msc1,tm2"), kitchen } },
        FailedDeleteRow { "the list cannot be read: nothing is taken back", true, true, true,
            { kitchen, splitOffice, splitHall } }));

} // namespace
