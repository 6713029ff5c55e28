/*
 * Checks groups on three levels: the group as a value, the look-up of groups by device id, and the
 * service that moves devices between groups. The value tests build a group, derive a changed copy
 * and often check that the original kept its content. The look-up tests change the held set and
 * ask again. The service tests call useGroups() first, run one coroutine to its end with runTask,
 * and then compare the write log of the recording repository, because the order of writes matters
 * as much as the final membership.
 */
#include "group_fakes.h"

#include "domain/light_management/group/group_service.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace domain {
namespace {

using namespace test_support;
using Devices = Group::Devices;

// Goes through addDevices so that ids are sorted by kind and features are computed as for a real
// group. The parameter is set afterwards by copyWith and is not filtered, so a test can give a
// group of on/off lights a brightness it does not support.
Group groupOf(const char* id, const Devices& devices, LightParameter parameter = {})
{
    const Group empty(Group::Fields {
        .id = QString::fromLatin1(id), .name = GroupName::withoutValidation(QString::fromLatin1(id)) });
    return empty.addDevices({}, devices).copyWith({ .newLightParameter = parameter });
}

// A std::nullopt argument means that the parameter lacks this value, which is different from a
// value of 0 or false. The order here is brightness, on state, colour temperature, whereas
// LightParameter takes the on state last.
LightParameter parameter(
    std::optional<int> dali, std::optional<bool> on, std::optional<int> kelvin = std::nullopt)
{
    return LightParameter(dali ? std::optional(Brightness::fromDali(*dali)) : std::nullopt,
        kelvin ? std::optional(ColorTemperature { *kelvin, 6500, 2700 }) : std::nullopt,
        on ? std::optional(OnState { *on }) : std::nullopt);
}

TEST(Group, CreateNew)
{
    const Group group = Group::createNew(QStringLiteral("  Hall 1 "));
    EXPECT_EQ(group.id(), QStringLiteral("emptyId"));
    EXPECT_EQ(group.name().text(), QStringLiteral("Hall 1"));
    EXPECT_EQ(group.color(), -1);
    EXPECT_EQ(group.lightParameter(), LightParameter::empty());
    EXPECT_TRUE(group.deviceIds().isEmpty());
    EXPECT_TRUE(group.lightFunctionStates().isEmpty());

    // In turn: a character that is not allowed, an empty name, a name of blanks only, and a name
    // of 41 characters. The loop expects each to be refused.
    for (const QString& invalid :
        { QStringLiteral("Hall?"), QString(), QStringLiteral("   "), QString(41, u'a') }) {
        // A try block is used instead of EXPECT_THROW because the error code inside the exception
        // is checked too. ADD_FAILURE does not end the test, so the remaining names are still
        // tried.
        try {
            Group::createNew(invalid);
            ADD_FAILURE() << "accepted " << invalid;
        } catch (const DomainErrorException& error) {
            EXPECT_EQ(error.error(), DomainError::nameValidation);
        }
    }
    // Leaving out validation does not leave out trimming: the blanks around the name go, but the
    // question mark stays.
    EXPECT_EQ(
        Group::createNewWithoutValidation(QStringLiteral(" Hall? ")).name().text(), QStringLiteral("Hall?"));
    // Renaming applies the validation as well, so a valid group cannot get an invalid name this
    // way.
    EXPECT_THROW(group.rename(QStringLiteral("a#b")), DomainErrorException);
    EXPECT_EQ(
        group.rename(QStringLiteral("Stairs")).name(), GroupName::withValidation(QStringLiteral("Stairs")));
}

// A value is taken over when the given parameter has it and the features of the group support it;
// otherwise the old value stays. A dimmable group at 100 and on, given only "off", ends at 100 and
// off. Given only 4000 kelvin, it stays as it was, because its light is not tunable.
TEST(Group, SetLightParameterTakesOnlyWhatTheGroupSupports)
{
    struct Row
    {
        const char* label;
        Devices devices;
        LightParameter before;
        LightParameter given;
        LightParameter after;
    };
    const std::vector<Row> rows = {
        { "on/off only: brightness ignored, on state taken", { light("l", LightType::onOffLight) },
            parameter(std::nullopt, true), parameter(200, false), parameter(std::nullopt, false) },
        { "dimmable: brightness and on state taken", { light("l") }, parameter(100, true),
            parameter(200, false), parameter(200, false) },
        { "dimmable: what the parameter lacks stays", { light("l") }, parameter(100, true),
            parameter(std::nullopt, false), parameter(100, false) },
        { "tunable white: colour temperature taken", { light("l", LightType::tunableWhiteLight) },
            parameter(100, true, 3000), parameter(std::nullopt, std::nullopt, 4000),
            parameter(100, true, 4000) },
        { "not tunable: colour temperature ignored", { light("l") }, parameter(100, true),
            parameter(std::nullopt, std::nullopt, 4000), parameter(100, true) },
        { "no lights: nothing taken", { pushButton("s") }, LightParameter::empty(),
            parameter(200, true, 4000), LightParameter::empty() },
    };
    // The label goes into the failure message, since the rows share one assertion and the line
    // number would not tell them apart.
    for (const Row& row : rows)
        EXPECT_EQ(
            groupOf("g", row.devices, row.before).setLightParameter(row.given).lightParameter(), row.after)
            << row.label;
}

TEST(Group, AddDevicesSortsThemByKindAndRecomputesFeatures)
{
    const Devices held { light("l1", LightType::onOffLight) };
    const Group group = groupOf("g", held, parameter(std::nullopt, true));
    // The devices already held are passed along with the new ones, because the group keeps ids
    // while the features depend on the kinds of the devices. The features must cover both lists,
    // not just the added devices.
    const Group added = group.addDevices(held, { light("l2"), motionSensor("m1"), pushButton("s1") });
    EXPECT_EQ(added.lightIds(), ids({ "l1", "l2" }));
    EXPECT_EQ(added.sensorIds(), ids({ "m1" }));
    EXPECT_EQ(added.switchIds(), ids({ "s1" }));
    // Copies share their ids: the group added to keeps its own.
    EXPECT_EQ(group.deviceIds(), ids({ "l1" }));
    // The dimmable feature comes from l2 and motion sensing from m1. The push-button adds nothing,
    // as the last check of this test shows for a push-button alone.
    EXPECT_EQ(added.supportedFeatures(),
        FeatureSet({ DeviceFeature::onoff, DeviceFeature::dimmable, DeviceFeature::motionSensing }));
    // The group can be dimmed now, but its parameter still has no brightness: a newly supported
    // value is not made up.
    EXPECT_EQ(added.lightParameter(), parameter(std::nullopt, true))
        << "adding never changes the light parameter";
    EXPECT_EQ(Group::supportedFeaturesOf({ lightSensor("ls") }), FeatureSet({ DeviceFeature::lightSensing }));
    EXPECT_EQ(Group::supportedFeaturesOf({ pushButton("s") }), FeatureSet {});
}

// Removal strips a value only when this very removal takes away the feature behind it. When the
// last dimmable light goes, brightness 200 is dropped and the on state stays. In the row that was
// never dimmable, brightness 120 stays, because the feature was absent before as well as after.
TEST(Group, RemoveDevicesStripsWhatIsNoLongerSupported)
{
    struct Row
    {
        const char* label;
        Devices held;
        LightParameter before;
        Devices removed;
        LightParameter after;
        FeatureSet features;
    };
    const std::vector<Row> rows = {
        { "last dimmable light", { light("d"), light("o", LightType::onOffLight) }, parameter(200, true),
            { light("d") }, parameter(std::nullopt, true), { DeviceFeature::onoff } },
        { "one of two dimmable lights", { light("d1"), light("d2") }, parameter(200, true), { light("d1") },
            parameter(200, true), { DeviceFeature::onoff, DeviceFeature::dimmable } },
        { "tunable light, dimmable one stays", { light("t", LightType::tunableWhiteLight), light("d") },
            parameter(200, true, 3000), { light("t") }, parameter(200, true),
            { DeviceFeature::onoff, DeviceFeature::dimmable } },
        { "last light", { light("d"), motionSensor("m") }, parameter(200, true), { light("d") },
            LightParameter::empty(), { DeviceFeature::motionSensing } },
        { "never dimmable: parameter kept as it was",
            { light("o1", LightType::onOffLight), light("o2", LightType::onOffLight) }, parameter(120, true),
            { light("o1") }, parameter(120, true), { DeviceFeature::onoff } },
        { "push-button only", { light("d"), pushButton("s") }, parameter(200, true), { pushButton("s") },
            parameter(200, true), { DeviceFeature::onoff, DeviceFeature::dimmable } },
    };
    for (const Row& row : rows) {
        const Group group = groupOf("g", row.held, row.before);
        // The full list of held devices is passed, including those to remove, since the features
        // before and after are both needed to tell what was lost.
        const Group removed = group.removeDevices(row.held, row.removed);
        EXPECT_EQ(removed.lightParameter(), row.after) << row.label;
        EXPECT_EQ(removed.supportedFeatures(), row.features) << row.label;
        // Copies share their ids, so the id must be gone from the copy and still be present in the
        // original.
        for (const LogicalDeviceValue& device : row.removed) {
            EXPECT_FALSE(removed.deviceIds().contains(device->id())) << row.label;
            EXPECT_TRUE(group.deviceIds().contains(device->id())) << row.label << ": the original keeps it";
        }
    }
}

// Deactivating turns active into configured, so the function keeps its set-up and can be told from
// one that was never set up. A function that is unconfigured must not be lifted to configured.
TEST(Group, DeactivatingAutomaticControlsLeavesTheOriginalUntouched)
{
    const Group group
        = groupOf("g", { light("l") })
              .copyWith({ .newLightFunctionStates = Group::LightFunctionStates {
                              { LightFunctionType::motionSensorControl, LightFunctionState::active },
                              { LightFunctionType::automaticLightControl, LightFunctionState::unconfigured },
                              { LightFunctionType::automaticColorControl, LightFunctionState::active } } });
    const Group deactivated = group.deactivateAllAutomaticControls();
    EXPECT_EQ(deactivated.lightFunctionStates(),
        (Group::LightFunctionStates {
            { LightFunctionType::motionSensorControl, LightFunctionState::configured },
            { LightFunctionType::automaticLightControl, LightFunctionState::unconfigured },
            { LightFunctionType::automaticColorControl, LightFunctionState::configured } }));
    // The map of states belongs to the copy alone; the original still shows the function as
    // active.
    EXPECT_EQ(
        group.lightFunctionStates().at(LightFunctionType::motionSensorControl), LightFunctionState::active);
}

TEST(Group, EqualityUsesTheUnionOfDeviceIdsAndIgnoresEmergencyLights)
{
    const auto make = [](Group::Ids lights, Group::Ids sensors, Group::Ids emergency, int color) {
        return Group(Group::Fields { .id = QStringLiteral("7"),
            .name = GroupName::withoutValidation(QStringLiteral("Hall")),
            .lightIds = std::move(lights),
            .sensorIds = std::move(sensors),
            .emergencyLightIds = std::move(emergency),
            .color = color });
    };
    const Group a = make(ids({ "1", "2" }), ids({}), ids({}), 3);
    // Lights {1} with sensors {2} have the same union as lights {1, 2} without sensors, so the
    // groups are equal although the kinds differ.
    EXPECT_EQ(a, make(ids({ "1" }), ids({ "2" }), ids({}), 3)) << "same ids, split differently";
    // Equal groups must have equal hashes, or hashed containers would hold them twice. The hash
    // therefore has to use the union too, and must not count an id that appears in two kinds
    // twice.
    EXPECT_EQ(qHash(a), qHash(make(ids({ "1" }), ids({ "2" }), ids({}), 3)));
    EXPECT_EQ(a, make(ids({ "1", "2" }), ids({ "2", "1" }), ids({}), 3)) << "an id of two kinds counts once";
    EXPECT_EQ(qHash(a), qHash(make(ids({ "1", "2" }), ids({ "2", "1" }), ids({}), 3)));
    EXPECT_EQ(a, make(ids({ "1", "2" }), ids({}), ids({ "2" }), 3)) << "emergency lights take no part";
    // Each of these groups differs from the first in one thing: the colour, a member, or the case
    // of a letter in the name.
    EXPECT_NE(a, make(ids({ "1", "2" }), ids({}), ids({}), -1));
    EXPECT_NE(a, make(ids({ "1" }), ids({}), ids({}), 3));
    EXPECT_NE(a, a.copyWith({ .newName = GroupName::withoutValidation(QStringLiteral("hall")) }));

    // The emergency light is listed among the lights as well, so the count of assigned lights is 3
    // - 1 = 2.
    const Group withEmergency = make(ids({ "1", "2", "e" }), ids({ "m" }), ids({ "e" }), 3);
    EXPECT_EQ(withEmergency.numberOfAssignedLights(), 2);
    EXPECT_EQ(withEmergency.lightIdsWithoutEmergencyLights(), ids({ "1", "2" }));
    EXPECT_EQ(withEmergency.numberOfAssignedSensors(), 1);
    EXPECT_EQ(withEmergency.copyWith({ .newLightIds = ids({ "e" }) }).emergencyLightIds(), ids({ "e" }))
        << "copies keep the emergency lights";
}

TEST(GroupRepository, FindsHeldGroupsByDeviceIdsWithoutReading)
{
    RecordingGroupRepository repository { groupOf("g1", { light("a"), pushButton("s") }),
        groupOf("g2", { light("b"), pushButton("s") }), groupOf("g3", { light("c") }) };
    const auto idsOfGroups = [](const RecordingGroupRepository::GroupSet& groups) {
        Group::Ids found;
        for (const Group& group : groups)
            found.insert(group.id());
        return found;
    };
    // The device a leads to g1 and c to g3; x belongs to no group and is passed over without an
    // error.
    EXPECT_EQ(idsOfGroups(repository.getByDeviceIds(ids({ "a", "c", "x" }))), ids({ "g1", "g3" }));
    // A push-button may belong to several groups, so a single id can give more than one group.
    EXPECT_EQ(idsOfGroups(repository.getByDeviceId(QStringLiteral("s"))), ids({ "g1", "g2" }));
    EXPECT_TRUE(repository.getByDeviceIds({}).isEmpty());
    // A list may name a device more than once: each group still comes once, in the set's order.
    const std::vector<QString> listed { QStringLiteral("c"), QStringLiteral("s"), QStringLiteral("c"),
        QStringLiteral("a") };
    EXPECT_EQ(idsOfGroups(repository.getByDeviceIdList(listed)), ids({ "g1", "g2", "g3" }));
    // The log of findByIds is still empty, so the look-ups were answered from the held state
    // alone.
    EXPECT_TRUE(repository.reads.isEmpty());
}

// The look-up goes through an index of the held set: each change of the set must be seen by the next
// look-up, and the groups come in the set's order, each once.
TEST(GroupRepository, FindsByDeviceIdsInTheCurrentSetAfterEachChange)
{
    RecordingGroupRepository repository { groupOf("g1", { light("a"), pushButton("s") }),
        groupOf("g2", { light("b"), pushButton("s") }) };
    // The shared answer is the same as the plain one, also after a change since it was last asked.
    const auto found = [&repository](std::initializer_list<const char*> devices) {
        QStringList order;
        for (const Group& group : repository.getByDeviceIds(ids(devices)))
            order.append(group.id());
        QStringList shared;
        for (const Group& group : *repository.sharedGroupsOf(ids(devices)))
            shared.append(group.id());
        // EXPECT_EQ is needed here because the ASSERT macros return without a value, which does
        // not compile in a lambda that returns a list.
        EXPECT_EQ(shared, order);
        return order;
    };
    // The devices are asked for in the order s, b, a, but the groups come in the order of the set,
    // and each comes once although s and a both lead to g1.
    EXPECT_EQ(found({ "s", "b", "a" }), QStringList({ "g1", "g2" }));
    EXPECT_EQ(found({ "a" }), QStringList({ "g1" }));

    // Adding a group whose id is already held replaces the old one. The group g1 now has only c,
    // so both a and s must no longer lead to it.
    repository.add(groupOf("g1", { light("c") }));
    EXPECT_EQ(found({ "a" }), QStringList()) << "a member that left its group";
    EXPECT_EQ(found({ "c", "s" }), QStringList({ "g2", "g1" })) << "a replaced group moves to the end";

    repository.remove(QStringLiteral("g2"));
    // With g1 replaced, b and s were members of g2 alone, so nothing is left to find.
    EXPECT_EQ(found({ "b", "s" }), QStringList()) << "a removed group";
    repository.add(groupOf("g3", { light("b"), motionSensor("m") }));
    EXPECT_EQ(found({ "m" }), QStringList({ "g3" })) << "a sensor of a new group";
}

// The service against a recording repository: which groups are written, in which order, with what.
class GroupServiceWrites : public testing::Test
{
protected:
    void SetUp() override
    {
        // Holds each device that the groups of these tests name, so the service can look up the
        // members of a group by id.
        devices = std::make_shared<FakeLogicalDeviceRepository>(FakeLogicalDeviceRepository::DeviceSet {
            light("l1"), light("l2"), light("l3"), motionSensor("m1"), pushButton("s1") });
    }

    // Must come first in a test: until then groups and service are null, and held() reads through
    // groups.
    void useGroups(std::initializer_list<Group> initial)
    {
        groups = std::make_shared<RecordingGroupRepository>(initial);
        service = std::make_unique<GroupService>(groups, devices);
    }

    // Reads the controller's side and not the held state, and returns a copy that later writes do
    // not change.
    Group held(const char* id) const { return groups->controller.at(QString::fromLatin1(id)); }

    std::shared_ptr<FakeLogicalDeviceRepository> devices;
    std::shared_ptr<RecordingGroupRepository> groups;
    std::unique_ptr<GroupService> service;
};

// The old group is written before the target, so the light is not in two groups between the two
// writes.
TEST_F(GroupServiceWrites, MovingALightTakesItOutOfItsOldGroupFirst)
{
    useGroups({ groupOf("g1", { light("l1"), light("l2") }), groupOf("g2", { light("l3") }) });
    const auto outcome = test::runTask(service->moveDevicesToGroup(held("g2"), { light("l1") }));
    // Raises the exception of the coroutine, if there was one, so that the value is read below
    // only after a success.
    outcome.rethrow();
    EXPECT_EQ(groups->writes, QStringList({ QStringLiteral("g1: l2"), QStringLiteral("g2: l1, l3") }));
    QStringList returned;
    for (const Group& group : *outcome.value)
        returned.append(membersText(group));
    // The service returns the changed groups in the order in which they were written.
    EXPECT_EQ(returned, groups->writes);
}

// Only lights are taken out of their other groups. The sensor and the push-button end up in both,
// and g1 is not written at all.
TEST_F(GroupServiceWrites, PushButtonsAndSensorsStayInTheirOtherGroups)
{
    useGroups({ groupOf("g1", { light("l1"), pushButton("s1"), motionSensor("m1") }),
        groupOf("g2", { light("l3") }) });
    test::runTask(service->moveDevicesToGroup(held("g2"), { pushButton("s1"), motionSensor("m1") }))
        .rethrow();
    EXPECT_EQ(groups->writes, QStringList({ QStringLiteral("g2: l3, m1, s1") }));
    EXPECT_EQ(membersText(held("g1")), QStringLiteral("g1: l1, m1, s1"));
}

// The light l2 is already in the target, which is therefore treated like any other group that
// loses a light: g2 is first written with l3 alone and then with all three. Of the two versions of
// g2 only the last is returned, so three writes give two groups.
TEST_F(GroupServiceWrites, ALightTheTargetHoldsIsWrittenOutAndBackAndReturnedOnce)
{
    useGroups({ groupOf("g1", { light("l1") }), groupOf("g2", { light("l2"), light("l3") }) });
    const auto outcome = test::runTask(service->moveDevicesToGroup(held("g2"), { light("l1"), light("l2") }));
    outcome.rethrow();
    EXPECT_EQ(groups->writes,
        QStringList({ QStringLiteral("g1: "), QStringLiteral("g2: l3"), QStringLiteral("g2: l1, l2, l3") }));
    // ASSERT ends the test here on a wrong size, before back() is called on what might be an empty
    // list.
    ASSERT_EQ(outcome.value->size(), 2u);
    EXPECT_EQ(membersText(outcome.value->values().back()), QStringLiteral("g2: l1, l2, l3"));
}

TEST_F(GroupServiceWrites, TheTargetIsTakenAsTheControllerHoldsItNotAsPassedIn)
{
    useGroups({ groupOf("g1", { light("l1") }), groupOf("g2", { light("l2"), light("l3") }) });
    // This copy does not know of l3. If the service built the new membership from it, the write
    // would throw l3 out of g2.
    const Group stale = groupOf("g2", { light("l2") });
    test::runTask(service->moveDevicesToGroup(stale, { light("l1") })).rethrow();
    EXPECT_EQ(membersText(held("g2")), QStringLiteral("g2: l1, l2, l3"));
}

// Both g1 and g3 lose a light, so they are written before the target. The first write empties g1,
// the second one, for g3, fails, and g2 is not reached.
TEST_F(GroupServiceWrites, AFailedWriteReloadsTheTouchedGroupsAndReachesTheCaller)
{
    useGroups({ groupOf("g1", { light("l1"), light("l2") }), groupOf("g2", { light("l3") }),
        groupOf("g3", { light("l2") }) });
    groups->failingWrite = 2;
    const auto outcome = test::runTask(service->moveDevicesToGroup(held("g2"), { light("l1"), light("l2") }));
    ASSERT_TRUE(outcome.threw());
    EXPECT_THROW(outcome.rethrow(), DomainErrorException);
    EXPECT_EQ(groups->writes, QStringList({ QStringLiteral("g1: ") }));
    // Only the last read is compared, which leaves the service free to read groups before it
    // writes.
    EXPECT_EQ(groups->reads.last(), QStringLiteral("g1,g3"))
        << "the written and the failed group are read again";
    // The new name was set on the controller only, so finding it in the held state proves that g3
    // was read again after the failure.
    EXPECT_EQ(groups->getById(QStringLiteral("g3"))->name().text(), QStringLiteral("half written"));
    // Compares all groups, since the caller gets an error but must not be left with a held state
    // that differs from the controller.
    EXPECT_EQ(groups->state(), RecordingGroupRepository::GroupSet(groups->controller.values()));
}

// The caller vouches that the devices are in no other group, and the service does not check: l1 is
// still a member of g1 here, yet g1 is not written.
TEST_F(GroupServiceWrites, MovingUnassignedDevicesTouchesNoOtherGroup)
{
    useGroups({ groupOf("g1", { light("l1") }), groupOf("g2", { light("l3") }) });
    const auto outcome
        = test::runTask(service->moveUnassignedDevicesToGroup(held("g2"), { light("l1"), pushButton("s1") }));
    outcome.rethrow();
    EXPECT_EQ(groups->writes, QStringList({ QStringLiteral("g2: l1, l3, s1") }));
    EXPECT_EQ(membersText(*outcome.value), QStringLiteral("g2: l1, l3, s1"));
}

// The push-button s1 is in g2 as well and stays there, since removal concerns the given group
// alone.
TEST_F(GroupServiceWrites, RemovingDevicesWritesOnlyThatGroup)
{
    useGroups({ groupOf("g1", { light("l1"), light("l2"), pushButton("s1") }),
        groupOf("g2", { light("l3"), pushButton("s1") }) });
    test::runTask(service->removeDevicesFromGroup(held("g1"), { light("l1"), pushButton("s1") })).rethrow();
    EXPECT_EQ(groups->writes, QStringList({ QStringLiteral("g1: l2") }));
}

// Three ways to end up with the same group: adding a light it has, removing a light it lacks, and
// updating it with itself. The last call goes straight to the repository, so the comparison has to
// work there without the service.
TEST_F(GroupServiceWrites, AnEqualGroupCausesNoWrite)
{
    useGroups({ groupOf("g1", { light("l1"), pushButton("s1") }) });
    test::runTask(service->moveUnassignedDevicesToGroup(held("g1"), { light("l1") })).rethrow();
    test::runTask(service->removeDevicesFromGroup(held("g1"), { light("l2") })).rethrow();
    test::runTask(groups->update(held("g1"))).rethrow();
    EXPECT_TRUE(groups->writes.isEmpty());
}

} // namespace
} // namespace domain
