/*
 * Checks how the group and light holders turn repository reads, commands and bus events into
 * published states. A fixture fills a scripted repository, a StateLog writes down the states of a
 * watched holder as text, and the tests compare these lines with the calls the repository
 * received. Events go through a shared bus, so a test has to let posted calls run before it reads
 * the log. Setup steps empty the log and the call list, which leaves in them what the tested step
 * itself caused. The parameter bloc at the end is checked against clock times instead of the log.
 */
#include "application/light_management/device_management/get_unassigned_lights_cubit.h"
#include "application/light_management/group_management/get_group_lights_cubit.h"
#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/group_management/group_lights_management_cubit.h"
#include "application/light_management/group_management/group_management_cubit.h"
#include "application/light_management/group_management/group_parameters_bloc.h"
#include "application/light_management/utils/update_state/create_group_finished.h"
#include "application/light_management/utils/update_state/delete_group_finished.h"
#include "application/light_management/utils/update_state/delete_light_scene_finished.h"
#include "application/light_management/utils/update_state/move_lights_to_group_finished.h"
#include "application/light_management/utils/update_state/rename_group_finished.h"
#include "domain/light_management/group/group_service.h"
#include "foundation/async/fire_and_forget.h"
#include "scripted_group_repository.h"
#include "support/light_management/memory_repositories.h"
#include "support/light_management/state_lines.h"
#include "support/light_management/state_log.h"
#include "support/light_management/update_summary.h"
#include "support/log_capture.h"
#include "support/run_task.h"
#include "support/wait_until.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using app::UpdateFailure;
using app::UpdateFinished;
using app::UpdateInProgress;
using app::UpdateStatePtr;
using domain::DomainError;
using domain::Group;
using domain::Light;
using domain::LightScene;
using domain::LightType;
using Groups = foundation::OrderedSet<Group>;
using test::runTask;
using test::light_management::ScriptedGroupRepository;

// The name skips validation and the lights default to none. Events below often carry such a group
// without lights, so a holder that shows lights has to get them from the repository.
Group group(const char* id, const char* name, std::initializer_list<const char*> lights = {})
{
    Group::Ids lightIds;
    for (const char* light : lights)
        lightIds.insert(QString::fromLatin1(light));
    return Group(Group::Fields { .id = QString::fromLatin1(id),
        .name = domain::GroupName::withoutValidation(QString::fromLatin1(name)),
        .lightIds = lightIds });
}

// The id doubles as the name, and each group id maps to an empty scenario: what these tests need
// from a scene is which groups it touches.
LightScene scene(const char* id, std::initializer_list<const char*> groupIds)
{
    LightScene::Scenarios scenarios;
    for (const char* groupId : groupIds)
        scenarios.insert(QString::fromLatin1(groupId), {});
    return LightScene(QString(), QString::fromLatin1(id),
        domain::Name::withoutValidation(QString::fromLatin1(id)), scenarios);
}

class GroupHoldersTest : public ::testing::Test
{
protected:
    // V is named by the caller and the arguments build the event. Waiting afterwards lets the
    // posted reactions run, so the next line of a test can look at the log or change the
    // repository.
    template <typename V, typename... Args> void fire(Args... args)
    {
        bus->fire(std::make_shared<const V>(args...));
        settle();
    }
    void settle() { test::waitForPostedCalls(); }

    // Declared first, so the shortened time is in force before the other members are built and is
    // lifted after they are gone.
    const foundation::TimeSource::ScopedScale timeScale { 0.1 };
    std::shared_ptr<foundation::EventBus> bus = std::make_shared<foundation::EventBus>();
    std::shared_ptr<ScriptedGroupRepository> groups = std::make_shared<ScriptedGroupRepository>();
    test::light_management::StateLog log;
};

// A group list over its own repository and bus, with "the controller's" groups kitchen 10, Hall, Kitchen 2
// and Hall.
struct GroupList
{
    // The groups are stored before anything loads. Watching records the state the cubit has at
    // that moment, which is why an untouched log begins with "groups: initial".
    GroupList()
    {
        groups->stored = { group("g1", "kitchen 10"), group("g2", "Hall"), group("g3", "Kitchen 2"),
            group("g4", "Hall") };
        log.watch(QStringLiteral("groups"), cubit, test::light_management::groupRows);
    }

    template <typename V, typename... Args> void fire(Args... args)
    {
        bus->fire(std::make_shared<const V>(args...));
        settle();
    }
    static void settle() { test::waitForPostedCalls(); }

    // Brings the list to its loaded state, then drops the log lines and calls this took, so that
    // expectations start with the events under test. The order matters: settling first keeps late
    // lines of the load out of the next take.
    void load()
    {
        runTask(cubit.getAllGroups());
        settle();
        log.take();
        groups->calls.clear();
    }

    std::shared_ptr<foundation::EventBus> bus = std::make_shared<foundation::EventBus>();
    std::shared_ptr<ScriptedGroupRepository> groups = std::make_shared<ScriptedGroupRepository>();
    app::GetGroupsCubit cubit { groups, std::make_shared<test::light_management::MemoryBuildingRepository>(),
        bus };
    test::light_management::StateLog log;
};

// Names first, then the groups; equal names by id, names differing in case and numbers in natural order.
TEST(GetGroupsCubit, LoadsNamesThenGroupsAndLaterOnlyGroups)
{
    GroupList list;

    runTask(list.cubit.getAllGroups());
    // The second load skips the names and goes straight to findAll. It finds the same groups, so
    // the log gains no line although the repository counts another call.
    runTask(list.cubit.getAllGroups());
    list.settle();

    EXPECT_EQ(list.log.lines(),
        QStringList({ "groups: initial", "groups: loadingNames", "groups: Hall, Hall, Kitchen 2, kitchen 10",
            "groups: Hall g2, Hall g4, Kitchen 2 g3, kitchen 10 g1" }));
    EXPECT_EQ(list.groups->calls, QStringList({ "fetchGroupNames", "findAll", "findAll" }));
    EXPECT_EQ(list.cubit.state().availableGroups().size(), 4u);
}

// One row of the table below: the events run on a freshly loaded list, and both lists must match
// exactly and in order, so an extra state or an extra read fails the row as well.
struct EventCase
{
    const char* name;
    std::function<void(GroupList&)> events;
    QStringList states;
    QStringList calls;
};

TEST(GetGroupsCubit, FollowsChangesOnTheBus)
{
    // GroupList brings no time scale of its own, unlike the fixture, so the test sets one for the
    // whole table.
    const foundation::TimeSource::ScopedScale timeScale(0.1);
    const EventCase cases[] = {
        { "a finished change re-reads its groups and those still busy",
            [](GroupList& t) {
                t.fire<UpdateInProgress<Group>>(Groups { group("g1", "kitchen 10") });
                t.fire<UpdateInProgress<Group>>(Groups { group("g3", "Kitchen 2") });
                // The stored group changes before the finish is fired, because the re-read takes
                // the new name from the repository. The finish names g1 alone, yet g3 is read too
                // since it is still marked busy. The two reads end in a single new list without
                // busy marks.
                t.groups->stored[0] = group("g1", "Attic");
                t.fire<UpdateFinished<Group>>(Groups { group("g1", "Attic") });
            },
            { "groups: Hall g2, Hall g4, Kitchen 2 g3, kitchen 10 g1 busy",
                "groups: Hall g2, Hall g4, Kitchen 2 g3 busy, kitchen 10 g1 busy",
                "groups: Attic g1, Hall g2, Hall g4, Kitchen 2 g3" },
            { "findByIds g1", "findByIds g3" } },
        { "all data in progress marks every held group, also one not listed yet",
            [](GroupList& t) {
                // Loading the repository directly makes it hold g5 while the cubit has not seen
                // it. The findAll expected in this row is this call of the test; the cubit itself
                // reads nothing and takes the row for Yard from the held groups.
                t.groups->stored.append(group("g5", "Yard"));
                runTask(t.groups->findAll());
                t.fire<UpdateInProgress<Group>>(*UpdateInProgress<Group>::allDataAffected());
            },
            { "groups: Hall g2 busy, Hall g4 busy, Kitchen 2 g3 busy, kitchen 10 g1 busy, Yard g5 busy" },
            { "findAll" } },
        { "a failure reloads every group",
            [](GroupList& t) {
                // A failure carries an error but no groups, so the list cannot tell which rows to
                // refresh. It reads everything again, which also clears the mark on g1.
                t.fire<UpdateInProgress<Group>>(Groups { group("g1", "kitchen 10") });
                t.fire<UpdateFailure<Group>>(DomainError::technicalError);
            },
            { "groups: Hall g2, Hall g4, Kitchen 2 g3, kitchen 10 g1 busy",
                "groups: Hall g2, Hall g4, Kitchen 2 g3, kitchen 10 g1" },
            { "findAll" } },
        { "a scene change marks the scene's groups and re-reads them",
            [](GroupList& t) {
                // g9 is in the scene but not in the list, so it adds no row. The finish names g2
                // alone: g2 is re-read and g4 stays busy, whereas a finished group change also
                // picks up the groups still busy.
                t.fire<UpdateInProgress<LightScene>>(
                    foundation::OrderedSet<LightScene> { scene("s1", { "g2", "g4", "g9" }) });
                t.fire<UpdateFinished<LightScene>>(
                    foundation::OrderedSet<LightScene> { scene("s1", { "g2" }) });
            },
            { "groups: Hall g2 busy, Hall g4 busy, Kitchen 2 g3, kitchen 10 g1",
                "groups: Hall g2, Hall g4 busy, Kitchen 2 g3, kitchen 10 g1" },
            { "findByIds g2" } },
        { "a scene deletion re-reads exactly the groups it marked busy",
            [](GroupList& t) {
                t.fire<UpdateInProgress<LightScene>>(
                    foundation::OrderedSet<LightScene> { scene("s1", { "g1", "g3" }) });
                // This finish does not say which groups the scene had, so the marks set by the
                // progress event decide. They are read in one call in list order: g3 (Kitchen 2)
                // comes before g1 (kitchen 10).
                t.fire<app::DeleteLightSceneFinished>(*app::DeleteLightSceneFinished::allDataAffected());
            },
            { "groups: Hall g2, Hall g4, Kitchen 2 g3 busy, kitchen 10 g1 busy",
                "groups: Hall g2, Hall g4, Kitchen 2 g3, kitchen 10 g1" },
            { "findByIds g3,g1" } },
        { "a failed re-read shows the error; the next load starts with the names",
            [](GroupList& t) {
                // The failed re-read replaces the list by an error, so there are no rows left to
                // refresh. The failure event then triggers a full load, which passes through
                // loadingNames and the plain names again.
                t.groups->failing = QStringLiteral("findByIds g1");
                t.fire<UpdateFinished<Group>>(Groups { group("g1", "kitchen 10") });
                t.fire<UpdateFailure<Group>>(DomainError::technicalError);
            },
            { "groups: error DomainError.technicalError", "groups: loadingNames",
                "groups: Hall, Hall, Kitchen 2, kitchen 10",
                "groups: Hall g2, Hall g4, Kitchen 2 g3, kitchen 10 g1" },
            { "findByIds g1", "fetchGroupNames", "findAll" } },
    };
    for (const EventCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A new list for each row keeps busy marks, stored groups and scripted failures from
        // reaching the next one.
        GroupList list;
        list.load();
        row.events(list);
        list.settle();
        EXPECT_EQ(list.log.take(), row.states);
        EXPECT_EQ(list.groups->calls, row.calls);
    }
}

// A re-read after a change that fails with something other than a domain error (a lost connection) shows the
// list's error like any failed read; the lock is given back and later changes are followed as before.
TEST(GetGroupsCubit, AFailedRereadOfAnyKindShowsTheErrorAndLaterChangesAreFollowed)
{
    GroupList list;
    list.load();
    list.groups->breaking = QStringLiteral("findByIds g1");

    list.fire<UpdateFinished<Group>>(Groups { group("g1", "kitchen 10") });
    // Stored before the second event, so its re-read finds Attic. The full list then returns
    // directly after the error, without the loadingNames step that a new load would show.
    list.groups->stored[1] = group("g2", "Attic");
    list.fire<UpdateFinished<Group>>(Groups { group("g2", "Attic") });

    EXPECT_EQ(list.log.take(),
        QStringList({ "groups: error DomainError.technicalError",
            "groups: Attic g2, Hall g4, Kitchen 2 g3, kitchen 10 g1" }));
}

TEST(GroupStateOrder, IsATotalOrder)
{
    const app::GroupState nameOnly { domain::GroupName::withoutValidation(QStringLiteral("Hall")),
        std::nullopt };
    const app::GroupState hallA { domain::GroupName::withoutValidation(QStringLiteral("Hall")),
        group("a", "Hall") };
    const app::GroupState hallB { domain::GroupName::withoutValidation(QStringLiteral("Hall")),
        group("b", "Hall") };
    // With id "0" this row sorts before id "a". A case-sensitive comparison would put "hall" after
    // "Hall", so the expected -1 shows that the names count as equal and the id decides.
    const app::GroupState hallCase { domain::GroupName::withoutValidation(QStringLiteral("hall")),
        group("0", "hall") };
    // The id "0" is lower than "b", so by id this row would come before hallB. The expected order
    // is the reverse, which shows that names are compared first.
    const app::GroupState kitchen { domain::GroupName::withoutValidation(QStringLiteral("Kitchen 2")),
        group("0", "K") };

    const struct
    {
        const char* name;
        const app::GroupState& a;
        const app::GroupState& b;
        int sign;
    } cases[] = {
        { "a name-only row before the group of that name", nameOnly, hallA, -1 },
        { "equal names by id", hallA, hallB, -1 },
        { "names differing in case by id", hallCase, hallA, -1 },
        { "names before ids", hallB, kitchen, -1 },
        { "a row equals itself", hallA, hallA, 0 },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Turns the result into -1, 0 or 1, since just its sign matters: a positive value gives 1
        // - 0 = 1, a negative one 0 - 1 = -1. The next check swaps the operands and expects the
        // opposite sign.
        EXPECT_EQ((row.a.compareTo(row.b) > 0) - (row.a.compareTo(row.b) < 0), row.sign);
        EXPECT_EQ((row.b.compareTo(row.a) > 0) - (row.b.compareTo(row.a) < 0), -row.sign);
    }
}

// Lights read from what the test put into the set.
class LightRepository : public test::light_management::MemoryLogicalDeviceRepository
{
public:
    using MemoryLogicalDeviceRepository::MemoryLogicalDeviceRepository;

protected:
    // Answers from the devices already held and leaves out those that are not lights.
    QCoro::Task<DeviceSet> findLights() override
    {
        DeviceSet lights;
        for (const domain::LogicalDeviceValue& device : state()) {
            if (device.is<Light>())
                lights.insert(device);
        }
        co_return lights;
    }
};

class LightListsTest : public GroupHoldersTest
{
protected:
    // Assigns l1 and l2 to A and l3 to B, which leaves l4, l5 and l6 without a group. The findAll
    // makes the repository hold these groups before a cubit asks for them.
    LightListsTest()
    {
        groups->stored = { group("A", "A", { "l1", "l2" }), group("B", "B", { "l3" }) };
        runTask(groups->findAll());
    }

    // The types decide where a light shows up in the expected lines: tunable white in the first
    // bracket, dimmable in the second, emergency in the fourth. The unknown l5 appears in none and
    // is not counted either. The count gives the lights outside the emergency bracket, then all
    // listed ones, so l6 and l4 make 1/2.
    std::shared_ptr<LightRepository> devices
        = std::make_shared<LightRepository>(domain::LogicalDeviceRepository::DeviceSet {
            Light(QStringLiteral("l1"), {}, LightType::dimmableLight),
            Light(QStringLiteral("l2"), {}, LightType::tunableWhiteLight),
            Light(QStringLiteral("l3"), {}, LightType::onOffLight),
            Light(QStringLiteral("l4"), {}, LightType::emergencyLight),
            Light(QStringLiteral("l5"), {}, LightType::unknownLight),
            Light(QStringLiteral("l6"), {}, LightType::dimmableLight) });
};

TEST_F(LightListsTest, UnassignedLightsReloadWhenThePoolCanHaveChanged)
{
    const Group a = group("A", "A");
    const Group b = group("B", "B");
    // What matters is the kind of event and how many groups it names. A move naming one group took
    // lights from the pool or gave some back, so the pool changed; a move naming two groups
    // shifted lights between them and left the pool as it was.
    const struct
    {
        const char* name;
        UpdateStatePtr<Group> event;
        bool reloads;
    } cases[] = {
        { "deletion", app::DeleteGroupFinished::allDataAffected(), true },
        { "lights moved into one group", std::make_shared<const app::MoveLightsToGroupFinished>(Groups { b }),
            true },
        { "lights moved between two groups",
            std::make_shared<const app::MoveLightsToGroupFinished>(Groups { b, a }), false },
        { "any change of all groups", UpdateFinished<Group>::allDataAffected(), true },
        { "a change of some groups", std::make_shared<const UpdateFinished<Group>>(Groups { a }), false },
        { "a creation", std::make_shared<const app::CreateGroupFinished>(Groups { a }), false },
        { "a rename", std::make_shared<const app::RenameGroupFinished>(Groups { a }), false },
        { "a change starting", std::make_shared<const UpdateInProgress<Group>>(Groups { a }), false },
        { "a failure, which may have moved lights before it",
            std::make_shared<const UpdateFailure<Group>>(DomainError::unknown), true },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row gets its own cubit, loaded and settled before the log is emptied. Whatever is
        // logged afterwards is the reaction to the row's event: a loading state and a list, or
        // nothing.
        app::GetUnassignedLightsCubit cubit(groups, devices, bus);
        log.watch(QStringLiteral("unassigned"), cubit, test::light_management::lightLists);
        runTask(cubit.loadUnassignedLights());
        settle();
        log.take();

        bus->fire(row.event);
        settle();

        EXPECT_EQ(log.take(),
            row.reloads ? QStringList(
                { "unassigned: GetLightsState.loading()", "unassigned: [] [l6] [] [l4] count 1/2" })
                        : QStringList());
    }
}

TEST_F(LightListsTest, TheOpenGroupsLightsFollowEveryEndedChange)
{
    app::GetGroupLightsCubit cubit(groups, devices, bus);
    log.watch(QStringLiteral("open group"), cubit, test::light_management::lightLists);
    // No group has been opened yet, so even a change of all groups leads to no load and the log
    // holds the initial state alone.
    fire<UpdateFinished<Group>>(UpdateFinished<Group>::allDataAffected()->updatedData());
    EXPECT_EQ(log.take(), QStringList({ "open group: GetLightsState.initial()" }));

    runTask(cubit.loadGroupLights(QStringLiteral("A")));
    settle();
    fire<UpdateInProgress<Group>>(Groups { group("A", "A") });
    // The event below carries A without lights, so the new ones have to come from the repository,
    // and findAll must run before the event for it to hold them. l9 matches no device and is
    // dropped, while l4 joins as an emergency light: the count goes from 2/2 to 2/3.
    groups->stored[0] = group("A", "A", { "l1", "l2", "l4", "l9" });
    runTask(groups->findAll());
    fire<UpdateFinished<Group>>(Groups { group("A", "A") });
    fire<UpdateFailure<Group>>(DomainError::unknown);

    // Three pairs for four steps: the load, the finish and the failure each read the lights, while
    // the progress event adds nothing. The failure reloads even though the list comes out the
    // same.
    EXPECT_EQ(log.take(),
        QStringList({ "open group: GetLightsState.loading()", "open group: [l2] [l1] [] [] count 2/2",
            "open group: GetLightsState.loading()", "open group: [l2] [l1] [] [l4] count 2/3",
            "open group: GetLightsState.loading()", "open group: [l2] [l1] [] [l4] count 2/3" }));
}

class GroupCommandsTest : public GroupHoldersTest
{
protected:
    // The repository is filled first and its calls are cleared afterwards, so tests see the calls
    // of their commands alone. The take drops the state that watching records at once.
    GroupCommandsTest()
    {
        groups->stored = { group("g1", "Hall"), group("g2", "Office"), group("g3", "Yard") };
        runTask(groups->findAll());
        groups->calls.clear();
        log.watch(QStringLiteral("management"), management, test::light_management::updateSummary<Group>);
        log.take();
    }

    app::GroupManagementCubit management { groups, bus };
};

TEST_F(GroupCommandsTest, CreationRefusesAnInvalidNameAndASecondCreationWhileOneRuns)
{
    EXPECT_EQ(test::valueOf(management.createGroup(QStringLiteral("  "))), std::nullopt);

    // The latency keeps the first creation open. A QCoro task starts running when it is called, so
    // the second call meets a creation in progress and gets no group, without a repository call or
    // a state of its own. The two log lines are the refused blank name and the finished creation,
    // which publishes no progress state.
    groups->latency = std::chrono::milliseconds(300);
    auto first = management.createGroup(QStringLiteral("Attic"));
    EXPECT_EQ(test::valueOf(management.createGroup(QStringLiteral("Attic"))), std::nullopt);
    const auto created = test::valueOf(std::move(first));
    settle();

    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(groups->calls, QStringList({ "create Attic" }));
    EXPECT_EQ(log.lines().size(), 2);
    EXPECT_EQ(log.lines(),
        QStringList({ "management: UpdateFailure<Group> DomainError.nameValidation",
            "management: CreateGroupFinished " + created->id() }));
}

TEST_F(GroupCommandsTest, ADeletionStopsAtTheFirstFailure)
{
    // The groups are deleted one after the other: g1 goes through, g2 fails and g3 is not tried.
    // All three were announced as in progress, and the single failure ends the command for them
    // together.
    groups->failing = QStringLiteral("delete g2");

    runTask(management.deleteGroups({ group("g1", "Hall"), group("g2", "Office"), group("g3", "Yard") }));
    settle();

    EXPECT_EQ(groups->calls, QStringList({ "delete g1", "delete g2" }));
    EXPECT_EQ(log.lines(),
        QStringList({ "management: UpdateInProgress<Group> g1,g2,g3",
            "management: UpdateFailure<Group> DomainError.technicalError" }));
    EXPECT_FALSE(management.isCurrentlyBusy());
}

TEST_F(GroupCommandsTest, AnUnchangedNameOrColourWritesNothingAndStillFinishes)
{
    // Both commands read the group afresh, find the wanted value already there and skip the write.
    // They still publish their finish, since listeners that marked g1 busy on the progress state
    // wait for an end.
    runTask(management.renameGroup(group("g1", "Hall"), QStringLiteral("Hall")));
    runTask(management.changeGroupColor(group("g1", "Hall"), Group::noColor));
    settle();

    EXPECT_EQ(groups->calls, QStringList({ "findByIds g1", "findByIds g1" }));
    EXPECT_EQ(log.lines(),
        QStringList({ "management: UpdateInProgress<Group> g1", "management: RenameGroupFinished g1",
            "management: UpdateInProgress<Group> g1", "management: UpdateFinished<Group> g1" }));
}

// Gives a creation the result type of the other commands so that it fits the table. The task is
// taken by value and so lives as long as this coroutine; an exception in it passes through the
// co_await to the caller.
QCoro::Task<> ignoringResult(QCoro::Task<std::optional<Group>> creating)
{
    co_await std::move(creating);
}

// Anything but a domain error ends the command as an unknown failure and still reaches the caller; the
// holder is not left busy, so the same command runs afterwards.
TEST_F(GroupCommandsTest, AnUnexpectedErrorEndsTheCommandAsAnUnknownFailure)
{
    const auto lights = std::make_shared<LightRepository>(domain::LogicalDeviceRepository::DeviceSet {
        Light(QStringLiteral("l1"), {}, LightType::dimmableLight) });
    // Moves have a holder of their own, watched under another label, so the log tells its states
    // from those of the group commands.
    app::GroupLightsManagementCubit moves { std::make_shared<domain::GroupService>(groups, lights), bus };
    log.watch(QStringLiteral("moves"), moves, test::light_management::updateSummary<Group>);
    log.take();
    // The rows share one repository and build on each other: the second run of the rename
    // succeeds, so the colour row passes g1 under the name Attic. The creation row expects no
    // progress state because there is no group to mark yet.
    const struct
    {
        const char* name;
        const char* breaking;
        std::function<QCoro::Task<>()> command;
        QStringList states;
    } cases[] = {
        { "rename", "write g1",
            [&] { return management.renameGroup(group("g1", "Hall"), QStringLiteral("Attic")); },
            { "management: UpdateInProgress<Group> g1",
                "management: UpdateFailure<Group> DomainError.unknown" } },
        { "colour", "write g1", [&] { return management.changeGroupColor(group("g1", "Attic"), 3); },
            { "management: UpdateInProgress<Group> g1",
                "management: UpdateFailure<Group> DomainError.unknown" } },
        { "creation", "create Cellar",
            [&] { return ignoringResult(management.createGroup(QStringLiteral("Cellar"))); },
            { "management: UpdateFailure<Group> DomainError.unknown" } },
        { "deletion", "delete g2", [&] { return management.deleteGroups({ group("g2", "Office") }); },
            { "management: UpdateInProgress<Group> g2",
                "management: UpdateFailure<Group> DomainError.unknown" } },
        { "move", "write g3",
            [&] {
                return moves.moveLightsToGroup(
                    std::nullopt, group("g3", "Yard"), lights->getDevices({ QStringLiteral("l1") }));
            },
            { "moves: UpdateInProgress<Group> g3", "moves: UpdateFailure<Group> DomainError.unknown" } },
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        groups->breaking = QString::fromLatin1(row.breaking);

        const auto broken = runTask(row.command());
        settle();

        // The exception has to reach the caller in addition to the published failure.
        EXPECT_TRUE(broken.threw());
        EXPECT_EQ(log.take(), row.states);
        // The break set above hits one call, so the same command now runs through without
        // resetting it. A holder that had stayed busy would refuse it and log nothing, which the
        // check for an empty list catches before the last line is read.
        runTask(row.command());
        settle();
        const QStringList again = log.take();
        ASSERT_FALSE(again.isEmpty());
        EXPECT_FALSE(again.constLast().contains(u"UpdateFailure")) << again.constLast();
    }
}

// A repository that notes when each light-parameter write completed and what it wrote.
class TimedGroupRepository : public ScriptedGroupRepository
{
public:
    // The time is taken after the base write has completed, so it includes the latency. A write
    // that throws leaves this coroutine at the co_await and is not noted. The set is taken by
    // value because it is used again after the suspension.
    QCoro::Task<> updateGroupsLightParameters(GroupSet written) override
    {
        auto writing = ScriptedGroupRepository::updateGroupsLightParameters(written);
        co_await std::move(writing);
        for (const Group& group : written)
            writes.append({ group, QDateTime::currentMSecsSinceEpoch() });
    }

    QList<std::pair<Group, qint64>> writes;
};

// A lit group at DALI level 200 without a colour, whose automatic control has the given state.
// Switching it off can therefore be told apart from a change of level or automatics.
Group dimmable(const char* id, domain::LightFunctionState automatic)
{
    Group::LightFunctionStates states;
    states.insert(domain::LightFunctionType::automaticLightControl, automatic);
    return Group(Group::Fields { .id = QString::fromLatin1(id),
        .name = domain::GroupName::withoutValidation(QString::fromLatin1(id)),
        .supportedFeatures = { domain::DeviceFeature::onoff, domain::DeviceFeature::dimmable },
        .lightParameter
        = domain::LightParameter(domain::Brightness::fromDali(200), std::nullopt, domain::OnState { true }),
        .lightFunctionStates = states });
}

// The settle delay is a timing rule: these run at real speed.
class GroupParametersBlocTest : public ::testing::Test
{
protected:
    GroupParametersBlocTest()
    {
        groups->stored = { dimmable("g1", domain::LightFunctionState::active),
            dimmable("g2", domain::LightFunctionState::active) };
        runTask(groups->findAll());
        groups->calls.clear();
        // Set after the first read, so the setup is not slowed down. It keeps a write open long
        // enough for a second event to arrive during it.
        groups->latency = std::chrono::milliseconds(30);
        // Keeps the text before the first bracket and adds 1 for a finished state or 0 for another
        // one, so a finish reads "UpdateFinished<Group> 1". The time is stored alongside to be
        // compared with the times of the writes.
        m_states = bloc.stream().listen([this](const UpdateStatePtr<Group>& state) {
            published.append({ state->toString().section(u'(', 0, 0) + u' '
                    + QString::number(static_cast<int>(app::asUpdateFinished(state) != nullptr)),
                QDateTime::currentMSecsSinceEpoch() });
        });
    }

    // The changes that have ended, as published so far.
    qsizetype endedChanges() const
    {
        // Failures count as ended too, so a wait on this number returns for either outcome instead
        // of running into its time limit.
        return std::ranges::count_if(published, [](const std::pair<QString, qint64>& state) {
            return !state.first.startsWith(u"UpdateInProgress");
        });
    }

    static app::ChangeGroupParameter switchOff(const Group& group, bool deactivateAutomatics)
    {
        return { Groups { group },
            domain::LightParameter(std::nullopt, std::nullopt, domain::OnState { false }),
            deactivateAutomatics };
    }

    std::shared_ptr<foundation::EventBus> bus = std::make_shared<foundation::EventBus>();
    std::shared_ptr<TimedGroupRepository> groups = std::make_shared<TimedGroupRepository>();
    app::GroupParametersBloc bloc { groups, bus };
    QList<std::pair<QString, qint64>> published;

private:
    // Declared last, so it is destroyed first and the listener cannot run once the list it appends
    // to is gone.
    foundation::StreamSubscription m_states;
};

TEST_F(GroupParametersBlocTest, OverlappingEventsWriteInOrderAndFinishAfterTheSettleDelay)
{
    bloc.add(switchOff(groups->stored.at(0), true));
    // Waits until the first write has begun, so the second event overlaps it. Added earlier, the
    // two might be handled together; added later, they would not overlap.
    ASSERT_TRUE(test::waitUntil([this] { return groups->calls.size() == 1; }));
    bloc.add(switchOff(groups->stored.at(1), true));
    ASSERT_TRUE(test::waitUntil([this] { return endedChanges() == 2; }));
    // Lets states still on their way arrive, so the count of four below also catches a surplus
    // one.
    test::waitForPostedCalls();

    EXPECT_EQ(groups->calls, QStringList({ "lightParameters g1", "lightParameters g2" }));
    ASSERT_EQ(published.size(), 4);
    EXPECT_EQ(published.at(0).first, QStringLiteral("UpdateInProgress<Group> 0"));
    EXPECT_EQ(published.at(1).first, QStringLiteral("UpdateInProgress<Group> 0"));
    ASSERT_EQ(groups->writes.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(published.at(2 + i).first, QStringLiteral("UpdateFinished<Group> 1"));
        // Each finish is compared with its own write: one completed at 1000 ms may not be reported
        // as finished before 1100 ms.
        EXPECT_GE(published.at(2 + i).second, groups->writes.at(i).second + 100);
    }
}

// An on state alone leaves level and colour as they are; automatics become merely configured only when
// asked.
TEST_F(GroupParametersBlocTest, AnOnStateAloneChangesOnlyTheOnState)
{
    for (const bool deactivate : { true, false }) {
        SCOPED_TRACE(deactivate);
        groups->writes.clear();
        // Published states pile up over both passes, so each pass waits for one more ended change
        // than it started with. The writes are cleared instead, which leaves a single entry to
        // look at.
        const qsizetype ended = endedChanges();
        // Both passes send a newly built g1 with active automatics, so the second does not start
        // from what the first one wrote.
        bloc.add(switchOff(dimmable("g1", domain::LightFunctionState::active), deactivate));
        ASSERT_TRUE(test::waitUntil([&] { return endedChanges() == ended + 1; }));

        ASSERT_EQ(groups->writes.size(), 1);
        const Group& written = groups->writes.front().first;
        EXPECT_EQ(written.lightParameter(),
            domain::LightParameter(
                domain::Brightness::fromDali(200), std::nullopt, domain::OnState { false }));
        EXPECT_EQ(written.lightFunctionStates().value(domain::LightFunctionType::automaticLightControl),
            deactivate ? domain::LightFunctionState::configured : domain::LightFunctionState::active);
    }
}

// A failure other than a domain error is logged and ends the change as an unknown failure; the next change
// runs as usual.
TEST_F(GroupParametersBlocTest, AnUnexpectedErrorEndsTheChangeAsAnUnknownFailure)
{
    // Has to exist before the change runs, or the message about the error would be missed.
    test::LogCapture capture;
    groups->breaking = QStringLiteral("lightParameters g1");

    bloc.add(switchOff(groups->stored.at(0), true));
    ASSERT_TRUE(test::waitUntil([this] { return endedChanges() == 1; }));
    // Kept now, because the next change replaces the bloc's state. That change repeats the same
    // event and succeeds, so the four published states are progress, failure, progress and finish.
    const UpdateStatePtr<Group> failed = bloc.state();
    bloc.add(switchOff(groups->stored.at(0), true));
    ASSERT_TRUE(test::waitUntil([this] { return endedChanges() == 2; }));
    test::waitForPostedCalls();

    ASSERT_NE(app::asUpdateFailure(failed), nullptr);
    EXPECT_EQ(app::asUpdateFailure(failed)->error(), DomainError::unknown);
    EXPECT_TRUE(capture.lines.join(u'\n').contains(u"connection lost"))
        << capture.lines.join(u'\n').toStdString();
    ASSERT_EQ(published.size(), 4);
    EXPECT_EQ(published.at(3).first, QStringLiteral("UpdateFinished<Group> 1"));
}

} // namespace
