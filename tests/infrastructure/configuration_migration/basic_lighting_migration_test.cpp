/*
 * Runs the basic lighting migration on task modules held by a simulated controller, then checks
 * the answer it gives, the writes it sends in order and the modules left behind. Level and
 * follow-up time are read from the colour sequencer blcs5, written into the scene memories of
 * msc5, and only then are the old modules deleted. Tests with several rows put the modules back
 * and build a new migration over a new caching client per row, so that no row works with modules
 * read or deleted by an earlier one.
 */
#include "infrastructure/configuration_migration/basic_lighting_migration.h"

#include "migration_fixture.h"

#include "support/log_capture.h"

#include <optional>

namespace {

using domain::MigrationRequireInformation;
using test::Json;

// Each test starts with the basic lighting modules on the controller and changes only what its
// case needs.
class BasicLightingMigrationTest : public test::MigrationFixture
{
protected:
    // The migration member is already built when this body runs, so the modules appear on the
    // controller after its construction.
    BasicLightingMigrationTest() { addModules(test::basicLightingModules); }

    // Reads the module, merges the patch and writes it back, so fields the patch does not name
    // keep their values.
    void change(const QString& id, const Json& patch)
    {
        Json changed = module(id);
        // A merge patch descends into objects but replaces arrays whole: a patch with an events
        // array drops all former events.
        changed.merge_patch(patch);
        putModule(changed);
    }

    // The base light each scene memory of the presence control holds, "-" for none.
    QStringList baseLights() const
    {
        // Reads the controller's state after the migration, so it shows what was stored and not
        // merely what was sent. The dump has no blanks, which lets rows compare it with short
        // literals.
        QStringList lights;
        const Json control = module(QStringLiteral("msc5"));
        for (const Json& scene : control.at("scenes")) {
            const Json& memory = scene.at("sceneMemory");
            lights.append(memory.contains("baseLight") ? QString::fromStdString(memory.at("baseLight").dump())
                                                       : QStringLiteral("-"));
        }
        return lights;
    }

    infra::BasicLightingMigration migration { taskModules };
};

// Up to seven steps and seven events are carried over; more make the basic lighting time-dependent, which
// is lost: its modules are deleted without writing a base light.
TEST_F(BasicLightingMigrationTest, CarriesOverUpToSevenStepsAndDeletesTheOldModules)
{
    struct Row
    {
        int sequenceCount;
        int events;
        MigrationRequireInformation required;
        QStringList writes;
    };
    // The order is part of the expectation: the colour sequencer goes before the boolean sequencer
    // bs5, and bs6 follows.
    const QStringList deletions { QStringLiteral("DELETE rest/devices/taskmodules/blcs5"),
        QStringLiteral("DELETE rest/devices/taskmodules/bs5"),
        QStringLiteral("DELETE rest/devices/taskmodules/bs6") };
    // The control module is written twice because each of its two scenes gets a request of its
    // own.
    const QStringList memories { QStringLiteral("PUT rest/devices/taskmodules/msc5"),
        QStringLiteral("PUT rest/devices/taskmodules/msc5") };
    // The rows sit on both sides of the limit: 7 steps with 7 events are still carried over, while
    // 8 steps without events, or 8 events with only 2 steps, are each enough to lose the basic
    // lighting.
    const Row rows[] = {
        { 7, 7, MigrationRequireInformation::migrationRequired, memories + deletions },
        { 8, 0, MigrationRequireInformation::migrationRequiredForBasicLightingTimeInterval, deletions },
        { 2, 8, MigrationRequireInformation::migrationRequiredForBasicLightingTimeInterval, deletions },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sequenceCount);
        // The previous row deleted these modules, so they have to be put back first.
        addModules(test::basicLightingModules);
        Json events = Json::array();
        for (int i = 0; i < row.events; ++i)
            events.push_back(Json { { "hour", { { "value", std::to_string(i) } } } });
        // The array is sent even when empty, so the row with 0 events really clears those the
        // module came with.
        change(QStringLiteral("bs5"),
            Json { { "sequenceCount", row.sequenceCount },
                { "generalParameters", { { "eventing", { { "events", events } } } } } });
        infra::BasicLightingMigration fresh(
            std::make_shared<infra::CachedTaskModuleRestApi>(taskModuleApi, caller, apiUtils));

        EXPECT_EQ(run(fresh.getRequiredMigration()), row.required);
        // Taken after the question and before the execution, so only the writes of the execution
        // are compared.
        const qsizetype from = requestCount();
        run(fresh.executeMigration());

        EXPECT_EQ(writesSince(from), row.writes);
    }
}

TEST_F(BasicLightingMigrationTest, SceneMemoriesKeepTheirSettingsAndGetTheBaseLight)
{
    const qsizetype from = requestCount();

    run(migration.executeMigration());

    // Only the scene concerned is sent, here s1. Its active flag and general parameters are
    // unchanged and the base light is added; 300 is five minutes in seconds, and 169 is the level
    // for 50 percent.
    EXPECT_EQ(writesSince(from, true).front(),
        QStringLiteral(
            "PUT rest/devices/taskmodules/msc5 {\"scene\":{\"id\":\"s1\",\"sceneMemory\":{\"active\":true,"
            "\"generalParameters\":{\"shutOffDelay\":300,\"switchMode\":\"SwitchBoth\"},"
            "\"baseLight\":{\"followUpTime\":300,\"level\":169},"
            "\"type\":\"motionSensorControlSceneMemory\"}}}"));
    EXPECT_EQ(baseLights(),
        QStringList({ QStringLiteral("{\"followUpTime\":300,\"level\":169}"),
            QStringLiteral("{\"followUpTime\":300,\"level\":169}") }));
}

// Follow-up time is the event's minute times 60, but only when the iterations maximum is 1. The
// level comes from the percentage of the first colour step.
TEST_F(BasicLightingMigrationTest, LevelAndFollowUpTimeComeFromTheColourSequencer)
{
    struct Row
    {
        // nullopt empties the colour sequence, and without a step the level is 0.
        std::optional<int> percentage;
        int iterationsMaximum;
        const char* minute;
        const char* baseLight;
    };
    // Minute "12" gives 12 * 60 = 720 seconds. In the third row the minute is "5" but the maximum
    // is 2, so the follow-up time is 0 and not 300.
    const Row rows[] = {
        { 1, 1, "5", R"({"followUpTime":300,"level":85})" },
        { 50, 1, "0", R"({"followUpTime":0,"level":169})" },
        { 100, 2, "5", R"({"followUpTime":0,"level":254})" },
        { std::nullopt, 1, "12", R"({"followUpTime":720,"level":0})" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.baseLight);
        addModules(test::basicLightingModules);
        Json colorSequencer = module(QStringLiteral("blcs5"));
        if (row.percentage)
            colorSequencer["colorSequence"][0]["lightness"]["value"] = *row.percentage;
        else
            colorSequencer["colorSequence"] = Json::array();
        colorSequencer["generalParameters"]["eventing"]["iterations"]["maximum"] = row.iterationsMaximum;
        colorSequencer["generalParameters"]["eventing"]["events"][0]["minute"]["value"] = row.minute;
        putModule(colorSequencer);
        infra::BasicLightingMigration fresh(
            std::make_shared<infra::CachedTaskModuleRestApi>(taskModuleApi, caller, apiUtils));

        run(fresh.executeMigration());

        EXPECT_EQ(baseLights(),
            QStringList({ QString::fromLatin1(row.baseLight), QString::fromLatin1(row.baseLight) }));
    }
}

TEST_F(BasicLightingMigrationTest, PercentageTable)
{
    // The rows lie on a straight line from 85 at 1 percent to 254 at 100, rounded: 50 percent
    // gives 85 + 49 * 169 / 99 = 168.65, so 169.
    const std::pair<int, int> rows[] = { { 1, 85 }, { 2, 87 }, { 3, 88 }, { 10, 100 }, { 50, 169 },
        { 97, 249 }, { 99, 252 }, { 100, 254 } };
    for (const auto& [percentage, level] : rows)
        EXPECT_EQ(infra::BasicLightingMigration::levelOfPercentage(percentage), level) << percentage;
    // Values just outside 1 to 100 throw instead of being clamped to the nearest level; the
    // failure test below relies on this.
    EXPECT_THROW(infra::BasicLightingMigration::levelOfPercentage(0), std::out_of_range);
    EXPECT_THROW(infra::BasicLightingMigration::levelOfPercentage(101), std::out_of_range);
}

// A basic light that cannot be migrated is logged and keeps its modules; the others are still migrated.
TEST_F(BasicLightingMigrationTest, FailureOfOneBasicLightIsLoggedAndTheNextMigrated)
{
    struct Row
    {
        const char* name;
        Json patch;
    };
    // The value 150 is beyond the table, and "5a" starts with a digit but is not a number as a
    // whole. The first patch spells out a complete colour step because the array is replaced, not
    // merged.
    const Row rows[] = {
        { "percentage outside the table",
            Json::parse(
                R"({"colorSequence": [{"lightness": {"dali": 0, "minimum": 0, "maximum": 0, "value": 150},
                "colorTemperatureActive": false, "distanceToNext": 0, "hsActive": false, "index": 0, "lightnessActive": true}]})") },
        { "minute that is no number",
            Json::parse(
                R"({"generalParameters": {"eventing": {"events": [{"minute": {"value": "5a"}}]}}})") },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        addModules(test::basicLightingModules);
        change(QStringLiteral("blcs5"), row.patch);
        infra::BasicLightingMigration fresh(
            std::make_shared<infra::CachedTaskModuleRestApi>(taskModuleApi, caller, apiUtils));
        test::LogCapture log;
        const qsizetype from = requestCount();

        run(fresh.executeMigration());

        // No PUT and no deletion of bs5 or blcs5: the conversion fails before the first write, so
        // that light is left as it was.
        EXPECT_EQ(writesSince(from), QStringList({ QStringLiteral("DELETE rest/devices/taskmodules/bs6") }));
        const QStringList warnings = log.lines.filter(QStringLiteral("Migration of basic light with "));
        // Stops the test unless there is exactly one warning, because taking the front of an empty
        // list is undefined.
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(
            warnings.front().startsWith(QStringLiteral("Migration of basic light with bs5 has failed. ")));
    }
}

TEST_F(BasicLightingMigrationTest, SettingOfEachBooleanSequencerIsLogged)
{
    test::LogCapture log;

    run(migration.executeMigration());

    // The filter drops all other log lines, so the list also fixes the order and that each
    // sequencer is reported once.
    EXPECT_EQ(log.lines.filter(QStringLiteral(" setting: ")),
        QStringList({ QStringLiteral("bs5 setting: Interval"), QStringLiteral("bs6 setting: Permanent") }));
}

TEST_F(BasicLightingMigrationTest, WithoutBasicLightingBooleanSequencersNothingIsRequired)
{
    // Only the name changes, and that is enough: a boolean sequencer counts as basic lighting by
    // its name, even though its colour sequencer is still there.
    change(QStringLiteral("bs5"), Json { { "name", "Corridor schedule" } });
    change(QStringLiteral("bs6"), Json { { "name", "Lobby schedule" } });
    const qsizetype from = requestCount();

    EXPECT_EQ(run(migration.getRequiredMigration()), MigrationRequireInformation::noMigrationRequired);

    EXPECT_EQ(writesSince(from), QStringList());
}

} // namespace
