/*
 * Runs scene commands against the simulated controller and compares what the cubits and the bus
 * reported, which writes were sent and what is stored afterwards. SceneChanges covers creating,
 * deleting and editing scenes, SceneGroups builds on it for assigning groups, and LostGroupAnswer
 * repeats an assignment whose answer is lost. Each SetUp starts its watchers and then empties the
 * log, so the expected lines hold only what the test caused. A test calls settle after its command
 * and before it reads the log.
 */
#include "application/light_management/scene_management/assign_groups_to_scene_cubit.h"
#include "application/light_management/scene_management/scene_management_cubit.h"
#include "application/light_management/utils/update_state/update_failure.h"
#include "scene_fixture.h"
#include "support/controller/lost_answer.h"
#include "support/light_management/update_summary.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using app::SceneIcon;
using app::SceneIcons;
using domain::Group;
using domain::LightScene;
using test::runTask;
using test::light_management::updateSummary;
using Groups = foundation::OrderedSet<Group>;
using Scenes = foundation::OrderedSet<LightScene>;

class SceneChanges : public test::light_management::SceneFixture
{
protected:
    explicit SceneChanges(double timeScale = 0.1)
        : SceneFixture(timeScale)
    {
    }

    void SetUp() override
    {
        SceneFixture::SetUp();
        if (HasFatalFailure())
            return;
        management = get<app::SceneManagementCubit>();
        // Commands take their scenes from the list, so it is loaded before any test body calls
        // shown; take then drops the lines of loading.
        loadScenes();
        log.watch(QStringLiteral("management"), *management, updateSummary<LightScene>);
        log.take();
    }

    LightScene shown(const char* id) const
    {
        // The scene comes from the list's present state, not from the controller, so a call after
        // a rename gives the new name. An unknown id throws, which fails the test rather than
        // letting it go on with a wrong scene.
        for (const LightScene& scene : scenes->state().availableScenes()) {
            if (scene.id() == QString::fromLatin1(id))
                return scene;
        }
        throw std::out_of_range(std::string("no scene shown as ") + id);
    }

    std::shared_ptr<app::SceneManagementCubit> management;
};

// A new scene is created, tagged with its icon, then given the template's settings; it is reported once the
// controller had the settle time after the last write, and the list then shows it.
TEST_F(SceneChanges, ASceneIsCreatedFromATemplate)
{
    const LightScene cleaning = shown("sc3");
    // The listener notes when success is reported, to be held against the time of the last write.
    qint64 finishedAt = -1;
    const auto watching = management->stream().listen([&](const app::UpdateStatePtr<LightScene>& state) {
        if (app::asUpdateFinished(state))
            finishedAt = now();
    });

    runTask(management->createScene(QStringLiteral("Lux"), SceneIcon(SceneIcons::sceneIconLux), cleaning));
    settle();

    // The new id is not known beforehand, so it is read from the finished state and put into the
    // expected lines; the assertion guards the access to the first scene.
    const auto* finished = app::asUpdateFinished(management->state());
    ASSERT_TRUE(finished && finished->updatedData().size() == 1)
        << updateSummary(management->state()).toStdString();
    const QString id = finished->updatedData().values().front().id();
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("management: ")),
        QStringList({ QStringLiteral("management: UpdateInProgress<LightScene>"),
            QStringLiteral("management: UpdateFinished<LightScene> ") + id }));
    // Order matters: the scene must exist before it can be tagged or linked to a group, and g3
    // gets the scene before its memory. Only g3 is written because it is the one group the
    // template holds here.
    EXPECT_EQ(writes(),
        QStringList({ QStringLiteral(R"(POST rest/devices/scenes {"name":"Lux"})"),
            QStringLiteral(R"(POST rest/devices/scenes/%1 {"tags":["icon=lux"]})").arg(id),
            QStringLiteral(R"(POST rest/devices/lights/groups/g3 {"sceneUrl":"/rest/devices/scenes/%1"})")
                .arg(id),
            QStringLiteral(
                R"(PUT rest/devices/lights/groups/g3 {"scene":{"id":"%1","sceneMemory":{"onoff":{"on":true}}}})")
                .arg(id) }));
    EXPECT_GE(finishedAt - lastWriteAt(), 30);
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("scenes: ")).last(),
        QStringLiteral("scenes: sc1 Morning, sc2 Evening, sc3 Cleaning, %1 Lux | last sc1").arg(id));
    const LightScene stored = storedScene(qPrintable(id));
    EXPECT_EQ(stored.scenarios(), cleaning.scenarios());
    EXPECT_EQ(stored.iconTag(), QStringLiteral("lux"));
}

TEST_F(SceneChanges, AnInvalidNameFailsBeforeAnyRequest)
{
    // The command reports progress before the name is rejected, so two states are expected, but no
    // request of any kind.
    runTask(management->createScene(QStringLiteral("   "), SceneIcon(), std::nullopt));
    settle();

    EXPECT_EQ(log.linesStartingWith(QStringLiteral("management: ")),
        QStringList({ QStringLiteral("management: UpdateInProgress<LightScene>"),
            QStringLiteral("management: UpdateFailure<LightScene> DomainError.nameValidation") }));
    EXPECT_TRUE(log.linesStartingWith(QStringLiteral("request: ")).isEmpty());
}

// The first scene is gone, the second failed: the list reads everything again and shows what is stored.
TEST_F(SceneChanges, ADeletionThatFailsHalfwayLeavesTheListAsStored)
{
    // Only sc2 is refused; the deletion of sc1 before it goes through and is not undone.
    controller->failFirst("DELETE", QStringLiteral("rest/devices/scenes/sc2"), 500);

    runTask(management->deleteScenes({ shown("sc1"), shown("sc2") }));
    settle();

    EXPECT_EQ(log.linesStartingWith(QStringLiteral("management: ")),
        QStringList({ QStringLiteral("management: UpdateInProgress<LightScene> sc1,sc2"),
            QStringLiteral("management: UpdateFailure<LightScene> DomainError.technicalError") }));
    EXPECT_EQ(writes(),
        QStringList({ QStringLiteral("DELETE rest/devices/scenes/sc1"),
            QStringLiteral("DELETE rest/devices/scenes/sc2") }));
    // Both scenes are busy at first, then the list loads anew. sc1 is gone, so "last sc1" turns
    // into "last none", while sc2 is back without its busy mark.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("scenes: ")),
        QStringList({ QStringLiteral("scenes: sc3 Cleaning, sc1 Morning busy, sc2 Evening busy | last sc1"),
            QStringLiteral("scenes: loadingScenes"),
            QStringLiteral("scenes: sc2 Evening, sc3 Cleaning | last none") }));
}

// Each command writes what differs from the stored scene, nothing for an unchanged one, and reports the
// scenes as stored.
TEST_F(SceneChanges, CommandsWriteWhatChangedAndReportTheStoredScenes)
{
    // The rows build on each other: each command calls shown only when its turn comes, so "same
    // name" finds the Dawn that "rename" stored. Without its blanks the given name equals it, and
    // nothing is written.
    const struct
    {
        const char* name;
        std::function<QCoro::Task<>()> command;
        QStringList states;
        QStringList writes;
    } cases[] = {
        { "rename", [&] { return management->renameScene(shown("sc3"), QStringLiteral("Dawn")); },
            { QStringLiteral("UpdateInProgress<LightScene> sc3"),
                QStringLiteral("UpdateFinished<LightScene> sc3") },
            { QStringLiteral(R"(PUT rest/devices/scenes/sc3 {"name":"Dawn"})") } },
        { "same name", [&] { return management->renameScene(shown("sc3"), QStringLiteral(" Dawn ")); },
            { QStringLiteral("UpdateInProgress<LightScene> sc3"),
                QStringLiteral("UpdateFinished<LightScene> sc3") },
            {} },
        { "icon",
            [&] { return management->changeSceneIcon(shown("sc1"), SceneIcon(SceneIcons::sceneIconSport)); },
            { QStringLiteral("UpdateInProgress<LightScene> sc1"),
                QStringLiteral("UpdateFinished<LightScene> sc1") },
            { QStringLiteral(R"(POST rest/devices/scenes/sc1 {"tags":["icon=sport"]})") } },
        { "defaults",
            [&] {
                // The first set ends up in the written default list and sc3 does not, yet all
                // three scenes are reported as updated.
                return management->setAsDefault(
                    Scenes { shown("sc1"), shown("sc2") }, Scenes { shown("sc3") });
            },
            { QStringLiteral("UpdateInProgress<LightScene> sc1,sc2,sc3"),
                QStringLiteral("UpdateFinished<LightScene> sc1,sc2,sc3") },
            { QStringLiteral(R"(PUT rest/devices/scenes {"defaultScenesList":["sc2","sc1"]})") } },
    };
    for (const auto& row : cases) {
        // Without this the states and writes of the row before would still be counted.
        log.take();
        runTask(row.command());
        settle();

        QStringList states;
        for (const QString& line : log.linesStartingWith(QStringLiteral("management: ")))
            states.append(line.section(QStringLiteral(": "), 1));
        // The check of writes after this one looks at one line at least: for a row without writes,
        // mid(0, 1) still shows an unexpected write, where mid(0, 0) would be empty in any case.
        EXPECT_EQ(states, row.states) << row.name;
        // What a change writes first; the scene writer may add missing memories of automation behind it.
        EXPECT_EQ(writes().mid(0, std::max<qsizetype>(row.writes.size(), 1)), row.writes) << row.name;
        // The list must have emitted in this row, since last() needs a line to return.
        EXPECT_FALSE(
            log.linesStartingWith(QStringLiteral("scenes: ")).last().contains(QStringLiteral("busy")))
            << row.name;
    }
    EXPECT_EQ(storedScene("sc3").name().text(), QStringLiteral("Dawn"));
    EXPECT_EQ(storedScene("sc1").iconTag(), QStringLiteral("sport"));
    EXPECT_TRUE(storedScene("sc1").isDefault());
}

// A command given while another runs is dropped without a trace.
TEST_F(SceneChanges, ACommandWhileAnotherRunsIsDropped)
{
    // A QCoro task runs to its first suspension when it is called, so the trigger is in progress
    // before renameScene starts. Running it to its end first would leave nothing for the rename to
    // collide with.
    auto triggering = management->triggerScenes(Scenes { shown("sc3") });
    runTask(management->renameScene(shown("sc1"), QStringLiteral("Dawn")));
    runTask(std::move(triggering));
    settle();

    EXPECT_EQ(log.linesStartingWith(QStringLiteral("management: ")),
        QStringList({ QStringLiteral("management: UpdateInProgress<LightScene> sc3"),
            QStringLiteral("management: UpdateFinished<LightScene> sc3") }));
    EXPECT_FALSE(writes().join(u'\n').contains(QStringLiteral("Dawn")));
}

class SceneGroups : public SceneChanges
{
protected:
    // Cleaning holds Meeting room too, besides Corridor.
    void installInstallation() override
    {
        // The base puts g2 in place, so it runs first; the change is then made on a copy and
        // stored with set.
        SceneChanges::installInstallation();
        const QString meetingRoom = QStringLiteral("rest/devices/lights/groups/g2");
        test::ResourceStore::Json group = *controller->resources().get(meetingRoom);
        group["scenes"].push_back({ { "id", "sc3" }, { "name", "Cleaning" },
            { "url", "rest/devices/scenes/sc3" }, { "sceneMemory", { { "onoff", { { "on", true } } } } } });
        controller->resources().set(meetingRoom, group);
    }

    void SetUp() override
    {
        SceneChanges::SetUp();
        if (HasFatalFailure())
            return;
        // The cubit's own states and the announcements on the bus are logged under different
        // prefixes, so tests can check each by itself.
        assign = get<app::AssignGroupsToSceneCubit>();
        log.watch(QStringLiteral("assign"), *assign);
        log.watchBus<app::UpdateState<LightScene>>(*bus, updateSummary<LightScene>);
        log.watchBus<app::UpdateState<Group>>(*bus, updateSummary<Group>);
        log.take();
    }

    // Cleaning is made to hold Corridor and Office: Meeting room leaves, Office joins.
    void reassignCleaning()
    {
        // The events name the groups in the order given here, g3 before g1. Meeting room is not in
        // the set, so it leaves the scene without being named.
        runTask(assign->setAssignedGroups(shown("sc3"), Groups { heldGroup("g3"), heldGroup("g1") }));
        settle();
    }

    bool anySceneBusy() const
    {
        // While the list has no scene states, nothing counts as busy.
        return scenes->state().sceneStates
            && std::ranges::any_of(*scenes->state().sceneStates, &app::SceneState::isUpdating);
    }

    std::shared_ptr<app::AssignGroupsToSceneCubit> assign;
};

// A joining group starts from its current light values; the events name the groups given, in the order
// scene, groups, scene, groups.
TEST_F(SceneGroups, AScenesGroupsAreReplacedAndAnnounced)
{
    reassignCleaning();

    EXPECT_EQ(log.linesStartingWith(QStringLiteral("bus: ")),
        QStringList({ QStringLiteral("bus: UpdateInProgress<LightScene> sc3"),
            QStringLiteral("bus: UpdateInProgress<Group> g3,g1"),
            QStringLiteral("bus: UpdateFinished<LightScene> sc3"),
            QStringLiteral("bus: UpdateFinished<Group> g3,g1") }));
    EXPECT_TRUE(assign->state().is<app::AssignGroupsToSceneState::Success>())
        << assign->state().toString().toStdString();
    const LightScene stored = storedScene("sc3");
    EXPECT_EQ(
        stored.groupIds(), (foundation::OrderedSet<QString> { QStringLiteral("g1"), QStringLiteral("g3") }));
    const LightScene::Functions office = stored.functions(QStringLiteral("g1"));
    EXPECT_TRUE(office.contains(domain::OnOffFunction { true })) << office.size();
    EXPECT_TRUE(office.contains(domain::FixedBrightness { domain::Brightness::fromDali(200) }))
        << office.size();
    EXPECT_FALSE(anySceneBusy());
}

// The answer to adding the scene to Office is lost, before or after the controller carried it out: the
// assignment fails, and the scene list then shows the groups the controller holds, as a fresh read does.
class LostGroupAnswer : public SceneGroups, public ::testing::WithParamInterface<test::Fault>
{
};

TEST_P(LostGroupAnswer, FailsTheAssignmentAndTheListShowsWhatTheControllerHolds)
{
    // The expected error depends on whether the change was applied before the answer was lost.
    const QString error = GetParam() == test::Fault::appliedAnswerLost
        ? QStringLiteral("DomainError.technicalError")
        : QStringLiteral("DomainError.unknown");
    // Only the first POST to Office fails, so the reads that follow get through.
    controller->failFirst("POST", QStringLiteral("rest/devices/lights/groups/g1"), GetParam());

    reassignCleaning();

    EXPECT_EQ(log.linesStartingWith(QStringLiteral("bus: ")),
        QStringList({ QStringLiteral("bus: UpdateInProgress<LightScene> sc3"),
            QStringLiteral("bus: UpdateInProgress<Group> g3,g1"),
            QStringLiteral("bus: UpdateFailure<LightScene> ") + error,
            QStringLiteral("bus: UpdateFailure<Group> ") + error }));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("assign: ")).last(),
        QStringLiteral("assign: AssignGroupsToSceneFailure(error: ") + error + u')');
    EXPECT_FALSE(anySceneBusy());
    // If the controller applied the change, Office is in the scene despite the failure, otherwise
    // it is not; the list has to agree with the stored scene in both cases.
    const auto shownGroups = shown("sc3").groupIds();
    EXPECT_EQ(shownGroups.contains(QStringLiteral("g1")), GetParam() == test::Fault::appliedAnswerLost);
    EXPECT_EQ(storedScene("sc3").groupIds(), shownGroups);
}

// lostAnswers supplies the faults to run the test with, lostAnswerName the ending of each test's
// name.
INSTANTIATE_TEST_SUITE_P(LostAnswer, LostGroupAnswer, test::lostAnswers(), test::lostAnswerName);

} // namespace
