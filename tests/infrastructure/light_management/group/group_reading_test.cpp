/*
 * Checks how light groups are assembled from the controller's records and how the repository keeps
 * them. Many tests change a record in the simulated controller, log in again so that it is read
 * anew, and compare the resulting group with a table of expected values. Where the rows of a table
 * touch different records, the old record is put back after each row, because all rows share one
 * controller. Other tests look at the repository's held state: what a partial read merges, what a
 * full read drops, and what answers arriving after disposal must leave alone.
 */
#include "group_repository_fixture.h"

#include <functional>
#include <utility>

namespace {

using domain::Group;
using Json = test::ResourceStore::Json;

// Keeps the iteration order of the ids, so comparisons with an expected list also check the order.
QStringList list(const Group::Ids& ids)
{
    return QStringList(ids.begin(), ids.end());
}

// "function: state", in the map's order.
QStringList states(const Group& group)
{
    QStringList lines;
    // section(u'.', 1) keeps what follows the first dot, so a text "a.b" becomes "b" and the rows
    // need no type prefix.
    for (const auto& [function, state] : group.lightFunctionStates())
        lines.append(domain::toText(function).section(u'.', 1) + QStringLiteral(": ")
            + domain::toText(state).section(u'.', 1));
    return lines;
}

// Expected text of a light parameter, made by the domain type's own toString so that both sides of
// a comparison share one format. An empty argument means that the group has no such state; minimum
// and maximum count only when kelvin is given.
QString parameter(std::optional<int> level, std::optional<int> kelvin, std::optional<bool> on,
    int minimum = 2700, int maximum = 6500)
{
    std::optional<domain::ColorTemperature> temperature;
    if (kelvin)
        temperature = domain::ColorTemperature { .value = *kelvin, .maximum = maximum, .minimum = minimum };
    return domain::LightParameter(level ? std::optional(domain::Brightness::fromDali(*level)) : std::nullopt,
        temperature, on ? std::optional(domain::OnState { *on }) : std::nullopt)
        .toString();
}

// Drops the result, so that tasks with different result types fit one signature. The task is taken
// by value: the coroutine then owns it until it has finished, where a reference to the caller's
// temporary would dangle.
template <typename T> QCoro::Task<> ended(QCoro::Task<T> task)
{
    co_await std::move(task);
}

class GroupReadingTest : public test::GroupRepositoryFixture
{
};

// Each group as its records, its automation and the devices' features make it.
TEST_F(GroupReadingTest, AssemblesEveryGroupOfTheInstallation)
{
    struct Row
    {
        const char* id;
        const char* name;
        QStringList lights;
        QStringList sensors;
        QStringList switches;
        QStringList emergencyLights;
        // -1 when the group has no usable color tag.
        int color;
        QString parameter;
        QStringList states;
    };
    const Row rows[] = {
        { "g1", "Office", { "l1", "l3" }, { "ms2", "ls12" }, { "s11", "s13" }, { "l3" }, -1,
            parameter(200, std::nullopt, true),
            { "motionSensorControl: configured", "automaticLightControl: active" } },
        { "g2", "Meeting room", { "l4", "l5" }, {}, { "s11", "s12" }, {}, 2, parameter(150, 4000, true),
            { "motionSensorControl: unavailable", "automaticLightControl: unavailable",
                "automaticColorControl: active" } },
        { "g3", "Corridor", { "l2" }, {}, { "bpb" }, {}, 5, parameter(std::nullopt, std::nullopt, false),
            { "motionSensorControl: unavailable", "automaticLightControl: unavailable" } },
        { "g4", "Storage", {}, {}, {}, {}, -1, parameter(std::nullopt, std::nullopt, std::nullopt),
            { "motionSensorControl: unavailable", "automaticLightControl: unavailable" } },
    };

    const auto all = valueOf(repository->findAll());

    // The loop looks up just the ids of its rows, so this count is what notices an additional
    // group.
    ASSERT_EQ(all.size(), std::size(rows));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        const Group found = held(row.id);
        EXPECT_EQ(found.name().text(), QString::fromUtf8(row.name));
        EXPECT_EQ(list(found.lightIds()), row.lights);
        EXPECT_EQ(list(found.sensorIds()), row.sensors);
        EXPECT_EQ(list(found.switchIds()), row.switches);
        EXPECT_EQ(list(found.emergencyLightIds()), row.emergencyLights);
        EXPECT_EQ(found.color(), row.color);
        EXPECT_EQ(found.lightParameter().toString(), row.parameter);
        EXPECT_EQ(states(found), row.states);
    }
    // Without devices g4 has no features at all, while g1 gathers them across its devices.
    EXPECT_TRUE(held("g4").supportedFeatures().isEmpty());
    EXPECT_TRUE(held("g1").supportedFeatures().supports(std::nullopt,
        domain::FeatureSet { domain::DeviceFeature::dimmable, domain::DeviceFeature::lightSensing,
            domain::DeviceFeature::motionSensing }));
}

// A state the controller does not hold for one group is that group's alone: every group is listed, that one
// with the state unknown, and the session hears of no error.
TEST_F(GroupReadingTest, AStateTheControllerDoesNotHoldIsUnknownForItsGroupOnly)
{
    struct Row
    {
        const char* groupId;
        const char* state;
        QString parameter;
    };
    // Each expected parameter is the group's full one with only the removed part empty: g2 without
    // its level record keeps 4000 K and the on state, but loses the level of 150.
    const Row rows[] = {
        { "g1", "onoff", parameter(200, std::nullopt, std::nullopt) },
        { "g2", "levelcontrol", parameter(std::nullopt, 4000, true) },
        { "g2", "colorcontrol", parameter(150, std::nullopt, true) },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        const QString path = QStringLiteral("rest/devices/lights/groups/%1/%2")
                                 .arg(QString::fromLatin1(row.groupId), QString::fromLatin1(row.state));
        // Copied before the removal and put back at the end of the row. Otherwise g2 would still
        // lack its level when the colorcontrol row expects 150.
        const Json stored = controller->resources().get(path).value();
        controller->resources().remove(path);
        logInAgain();
        // Cleared after the log-in, so that the check below sees only errors from the read that
        // follows.
        errors.clear();

        const auto read = test::runTask(repository->findAll());
        settle();

        EXPECT_FALSE(read.threw());
        EXPECT_EQ(repository->state().size(), 4u);
        EXPECT_EQ(held(row.groupId).lightParameter().toString(), row.parameter);
        // g3 is in no row and must look the same throughout, which shows that the gap does not
        // spread.
        EXPECT_EQ(held("g3").lightParameter().toString(), parameter(std::nullopt, std::nullopt, false));
        EXPECT_EQ(errors, std::vector<domain::CommunicationError> {});
        controller->resources().set(path, stored);
    }
}

TEST_F(GroupReadingTest, LevelIsClampedToTheDaliRange)
{
    // 300 is cut to 254 and 12 is raised to 85. A record without a level also gives 85, unlike a
    // missing record, which leaves the brightness unknown.
    const std::pair<Json, int> rows[]
        = { { Json { { "level", 300 } }, 254 }, { Json { { "level", 12 } }, 85 }, { Json::object(), 85 } };
    for (const auto& [record, expected] : rows) {
        SCOPED_TRACE(record.dump());
        // Replaces the whole record, so that the empty object really leaves no level behind.
        controller->resources().set(QStringLiteral("rest/devices/lights/groups/g1/levelcontrol"), record);
        logInAgain();
        EXPECT_EQ(group("g1").lightParameter().brightness(), domain::Brightness::fromDali(expected));
    }
}

// -1 is what the controller answers while no temperature is stored: the group then has none.
TEST_F(GroupReadingTest, ColorTemperatureIsRoundedToTheNearestFiftyAndNoneWhileNoneIsStored)
{
    // 2725 lies halfway and goes up to 2750, while 2724 goes down to 2700. 25 becomes 50, so the
    // value is rounded but not raised to a usual minimum such as 2700. -1 has to be recognised
    // before rounding, which would turn it into 0.
    const std::pair<int, std::optional<int>> rows[]
        = { { 2725, 2750 }, { 2724, 2700 }, { 25, 50 }, { -1, std::nullopt } };
    for (const auto& [stored, expected] : rows) {
        SCOPED_TRACE(stored);
        patch(QStringLiteral("rest/devices/lights/groups/g2/colorcontrol"),
            Json { { "colorTemperature", { { "value", stored } } } });
        logInAgain();
        const std::optional<domain::ColorTemperature> temperature
            = group("g2").lightParameter().colorTemperature();
        EXPECT_EQ(temperature ? std::optional(temperature->value) : std::nullopt, expected);
    }
}

TEST_F(GroupReadingTest, ColorComesFromTheColorTagOnly)
{
    // Both "color: 3" and "color=3" count, wherever they stand among the tags. A value that is no
    // number, another key, a tag without separator and an empty list all give -1. Of two color
    // tags the later wins: 1, then 7, gives 7.
    const std::pair<Json, int> rows[]
        = { { Json { "zone: a", "color: 3" }, 3 }, { Json { "color=3", "icon=x" }, 3 },
              { Json { "color: blue" }, -1 }, { Json { "colour: 3", "broken" }, -1 }, { Json::array(), -1 },
              { Json { "color: 1", "color: 7" }, 7 } };
    for (const auto& [tags, expected] : rows) {
        SCOPED_TRACE(tags.dump());
        patch(QStringLiteral("rest/devices/lights/groups/g1"), Json { { "tags", tags } });
        logInAgain();
        EXPECT_EQ(group("g1").color(), expected);
    }
}

// A function's state comes from its modules' own flags and their scene memories; a function the group's
// devices cannot run is unavailable whatever the modules say.
TEST_F(GroupReadingTest, LightFunctionStatesFollowModulesAndFeatures)
{
    struct Row
    {
        const char* name;
        const char* groupId;
        QString path;
        Json fields;
        QStringList expected;
    };
    const QString modules = QStringLiteral("rest/devices/taskmodules/");
    // Replaces the module's scenes with a single one whose memory is inactive. As msc1 itself is
    // not active either, nothing is left that would make the function configured.
    const Json noActiveMemory = Json::parse(R"({"scenes": [{"id": "sc1", "name": "Morning",
        "url": "rest/devices/scenes/sc1", "sceneMemory": {"active": false, "generalParameters": {"shutOffDelay": 120,
        "switchMode": "SwitchBoth"}, "type": "motionSensorControlSceneMemory"}}]})");
    // An active module gives "active", whatever its memories hold. An inactive one is "configured"
    // if a scene memory is active and "unconfigured" if none is. The first row empties the sensor
    // group but leaves alc1 alone, so the missing feature outweighs the active module.
    const Row rows[] = {
        { "without light sensor the active light control is unavailable", "g1",
            QStringLiteral("rest/devices/controls/sensors/groups/lsg1"),
            Json { { "devices", Json::array() } },
            { "motionSensorControl: configured", "automaticLightControl: unavailable" } },
        { "no memory active: unconfigured", "g1", modules + QStringLiteral("msc1"), noActiveMemory,
            { "motionSensorControl: unconfigured", "automaticLightControl: active" } },
        { "active module", "g1", modules + QStringLiteral("msc1"), Json { { "active", true } },
            { "motionSensorControl: active", "automaticLightControl: active" } },
        { "inactive light control without active memory", "g1", modules + QStringLiteral("alc1"),
            Json { { "active", false } },
            { "motionSensorControl: configured", "automaticLightControl: unconfigured" } },
        { "the later state of two HCL sequencers wins", "g2", modules + QStringLiteral("hcl2"),
            Json { { "active", false } },
            { "motionSensorControl: unavailable", "automaticLightControl: unavailable",
                "automaticColorControl: configured" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Put back after the row, because later rows count on the original modules: with msc1
        // still active, the alc1 row would find "active" where it expects "configured".
        const Json before = controller->resources().get(row.path).value();
        patch(row.path, row.fields);
        logInAgain();
        EXPECT_EQ(states(group(row.groupId)), row.expected);
        controller->resources().set(row.path, before);
    }
}

// The broadcast module names no push-button; a group that only it drives is served by every broadcast
// push-button.
TEST_F(GroupReadingTest, BroadcastPushButtonsServeTheGroupsOfTheBroadcastModule)
{
    // bpb appears only for g3; g1 has push-buttons of its own and lists just those.
    EXPECT_EQ(list(group("g3").switchIds()), QStringList { "bpb" });
    EXPECT_EQ(list(group("g1").switchIds()), (QStringList { "s11", "s13" }));

    // Leaves g1 as the module's one output, so g3 loses the only source of its push-button.
    patch(QStringLiteral("rest/devices/taskmodules/tmb"),
        Json { { "outputs",
            Json::parse(R"([{"id": "g1", "name": "Office", "url": "rest/devices/lights/groups/g1"}])") } });
    logInAgain();
    EXPECT_TRUE(group("g3").switchIds().isEmpty());
}

TEST_F(GroupReadingTest, FindByIdsMergesAndReadsNothingForNoIds)
{
    // Fills the repository first, so that the comparisons below would notice lost or changed
    // groups.
    valueOf(repository->findAll());
    const auto before = repository->state();
    const qsizetype requests = requestCount();

    // An empty id set must not be taken as "all groups": the result is empty and the request count
    // stays the same. The unknown id g9 is also no error and leaves the held groups as they were.
    EXPECT_TRUE(valueOf(repository->findByIds({})).isEmpty());
    EXPECT_EQ(requestCount(), requests);
    EXPECT_TRUE(valueOf(repository->findByIds(ids({ "g9" }))).isEmpty());
    EXPECT_EQ(repository->state(), before);

    patch(QStringLiteral("rest/devices/lights/groups/g2/levelcontrol"), Json { { "level", 90 } });
    // Without this, the read could answer with the g2 record fetched before the patch, and the
    // level of 90 would not show up.
    groups->invalidateIds(ids({ "g2" }));
    const auto found = valueOf(repository->findByIds(ids({ "g2" })));
    ASSERT_EQ(found.size(), 1u);
    // The same size shows that the one group read was merged into the others and did not replace
    // them.
    EXPECT_EQ(repository->state().size(), before.size());
    EXPECT_EQ(held("g2").lightParameter().brightness(), domain::Brightness::fromDali(90));
}

TEST_F(GroupReadingTest, NamesAreStoredUntrimmedAndShownTrimmed)
{
    // The name list keeps the blanks around " Storage " and the assembled group does not, so the
    // two can't be compared without trimming.
    EXPECT_EQ(valueOf(repository->fetchGroupNames()),
        (QStringList { "Office", "Meeting room", "Corridor", " Storage " }));
    valueOf(repository->findAll());
    EXPECT_EQ(held("g4").name().text(), QStringLiteral("Storage"));
}

TEST_F(GroupReadingTest, LookupsByDeviceAndFeatures)
{
    auto idsOf = [](const domain::GroupRepository::GroupSet& found) {
        QStringList lines;
        for (const Group& group : found)
            lines.append(group.id());
        return lines;
    };
    // A device id matches switches and sensors too, not just lights: s11 is a switch of both g1
    // and g2, and ls12 a sensor of g1.
    EXPECT_EQ(
        idsOf(valueOf(repository->findByDeviceId(QStringLiteral("s11")))), (QStringList { "g1", "g2" }));
    EXPECT_EQ(idsOf(valueOf(repository->findByDeviceId(QStringLiteral("ls12")))), QStringList { "g1" });
    EXPECT_EQ(idsOf(valueOf(repository->findByRequiredFeatures({ domain::DeviceFeature::wwcw }))),
        QStringList { "g2" });
    // An empty feature set demands nothing, so all four groups match.
    EXPECT_EQ(valueOf(repository->findByRequiredFeatures({})).size(), 4u);
}

TEST_F(GroupReadingTest, AFullRefreshDropsGroupsTheControllerNoLongerHas)
{
    valueOf(repository->findAll());
    valueOf(groups->deleteGroup(QStringLiteral("g4")));

    // A partial read of g1 says nothing about g4, so the deleted group must stay. Only the full
    // read, which lists what the controller still has, may drop it.
    EXPECT_EQ(valueOf(repository->findByIds(ids({ "g1" }))).size(), 1u);
    EXPECT_TRUE(repository->has(QStringLiteral("g4")));
    valueOf(repository->findAll());
    EXPECT_FALSE(repository->has(QStringLiteral("g4")));
}

// A logout drops the repository while its requests are under way: their answers publish nothing and end
// without an error.
TEST_F(GroupReadingTest, AnswersArrivingAfterLogoutPublishNothing)
{
    const Group office = group("g1");
    // Declared outside the loop because the update gets it by reference from the lambda; it has to
    // live until the task has ended.
    const domain::GroupRepository::GroupSet dimmed { office.setLightParameter(
        office.lightParameter().copyWith(domain::Brightness::fromDali(100))) };
    using Start = std::function<QCoro::Task<>(infra::RestGroupRepository&)>;
    const std::pair<const char*, Start> cases[] = {
        { "full refresh", [](infra::RestGroupRepository& dropped) { return ended(dropped.findAll()); } },
        { "refresh of one group",
            [](infra::RestGroupRepository& dropped) { return ended(dropped.findByIds(ids({ "g1" }))); } },
        { "light parameters of many groups",
            [&dimmed](infra::RestGroupRepository& dropped) {
                return ended(dropped.updateGroupsLightParameters(dimmed));
            } },
    };
    for (const auto& [name, start] : cases) {
        SCOPED_TRACE(name);
        // Forgets the records already fetched, so that the refreshes have to ask the controller
        // and are still waiting when the repository is disposed.
        groups->invalidateAll();
        const auto dropped = makeRepository();
        // The order is the point of the test: a QCoro task runs as soon as it is called, up to its
        // first wait, so dispose() hits work already begun. runTask then lets it finish. Disposing
        // first would test a call on a repository that is already gone.
        auto running = start(*dropped);
        dropped->dispose();

        const auto outcome = test::runTask(std::move(running));

        EXPECT_TRUE(outcome.finished);
        EXPECT_FALSE(outcome.threw());
        // The repository started without groups, so anything held here was published by a late
        // answer.
        EXPECT_TRUE(dropped->state().isEmpty());
    }
}

} // namespace
