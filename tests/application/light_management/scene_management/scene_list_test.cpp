/*
 * Tests how the scene list loads, follows update events and behaves when it goes away in the
 * middle of a read. The tests fire events on the session's bus, wait for the work to settle and
 * compare the logged "scenes: " and "request: " lines. Where a read has to be caught halfway, the
 * scene cache is invalidated first, so that a GET goes out and its log line marks the moment to
 * act.
 */
#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "infrastructure/rest_api/rest_api/i_scene_rest_api.h"
#include "misc/logger.h"
#include "scene_fixture.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace {

using test::runTask;
using Json = test::ResourceStore::Json;

class SceneList : public test::light_management::SceneFixture
{
protected:
    void setLastScene(const char* id)
    {
        // The stored list is copied, changed and put back, then the cache is invalidated;
        // otherwise the next read could still answer with the previous last scene.
        const QString path = QStringLiteral("rest/devices/scenes");
        Json list = *controller->resources().get(path);
        list["lastScene"]["id"] = id;
        controller->resources().set(path, list);
        get<infra::ISceneRestApi>()->invalidateAll();
    }
};

// Every scene in the controller's order with the one triggered last, when it still exists.
TEST_F(SceneList, ShowsTheScenesInStoredOrderWithTheLastTriggeredOne)
{
    // "sc9" matches none of the stored scenes, so the rows stay complete while the last triggered
    // scene reads "none".
    const struct
    {
        const char* lastScene;
        const char* rows;
    } cases[] = {
        { "sc1", "sc1 Morning, sc2 Evening, sc3 Cleaning | last sc1" },
        { "sc3", "sc1 Morning, sc2 Evening, sc3 Cleaning | last sc3" },
        { "sc9", "sc1 Morning, sc2 Evening, sc3 Cleaning | last none" },
    };
    for (const auto& row : cases) {
        setLastScene(row.lastScene);
        // The expected lines begin with "initial", so each case needs a list that has not loaded
        // yet.
        const auto list = get<app::GetScenesCubit>();
        // A log of its own keeps the lines of the fixture's list out. Declared after the list, it
        // is also destroyed before it.
        test::light_management::StateLog states;
        states.watch(QStringLiteral("list"), *list, test::light_management::sceneRows);

        runTask(list->getAllScenes());
        settle();

        // The whole sequence is compared, so an extra or repeated state fails as much as a wrong
        // row.
        EXPECT_EQ(states.lines(),
            QStringList({ QStringLiteral("list: initial"), QStringLiteral("list: loadingScenes"),
                QStringLiteral("list: ") + QString::fromLatin1(row.rows) }))
            << row.lastScene;
        EXPECT_EQ(list->state().availableScenes().size(), 3);
    }
}

// A group change can change what any scene does: all rows turn busy, keeping the last triggered scene
// unread, and all are read again when it ends, however it ends.
TEST_F(SceneList, AGroupChangeMarksAndRereadsEveryScene)
{
    loadScenes();
    // Cleaning "sc3" has no part in g1, yet it is expected to turn busy with the others.
    const domain::Group office = heldGroup("g1");
    for (const bool failed : { false, true }) {
        bus->fire(std::make_shared<const app::UpdateInProgress<domain::Group>>(
            foundation::OrderedSet<domain::Group> { office }));
        // Lets the busy rows be published before the change ends, since both states are expected
        // as separate lines.
        settle();
        if (failed)
            bus->fire(
                std::make_shared<const app::UpdateFailure<domain::Group>>(domain::DomainError::unknown));
        else
            bus->fire(std::make_shared<const app::UpdateFinished<domain::Group>>(
                foundation::OrderedSet<domain::Group> { office }));
        settle();

        // Both rounds expect the same two lines: a failed change clears the busy marks just as a
        // finished one does.
        EXPECT_EQ(log.linesStartingWith(QStringLiteral("scenes: ")),
            QStringList(
                { QStringLiteral("scenes: sc1 Morning busy, sc2 Evening busy, sc3 Cleaning busy | last sc1"),
                    QStringLiteral("scenes: sc1 Morning, sc2 Evening, sc3 Cleaning | last sc1") }))
            << failed;
        // Looks at the whole round, so the second reading of the scenes must not send this request
        // either; nothing here has invalidated the scene cache.
        EXPECT_TRUE(log.linesStartingWith(QStringLiteral("request: GET rest/devices/scenes")).isEmpty())
            << "the busy marks need no read";
        // The second round compares the full list of lines and must not find those of the first.
        log.take();
    }
}

// A list that goes while it reads its scenes again (its page closed) is not touched when the read ends.
TEST_F(SceneList, AListGoneWhileItRereadsIsLeftAlone)
{
    loadScenes();
    const domain::Group office = heldGroup("g1");
    // Takes the first scene of the loaded list, so loadScenes has to come before it.
    const std::shared_ptr<const app::UpdateFinished<domain::LightScene>> sceneChanged
        = std::make_shared<const app::UpdateFinished<domain::LightScene>>(
            foundation::OrderedSet<domain::LightScene> {
                scenes->state().availableScenes().values().front() });
    for (const bool groupChange : { true, false }) {
        SCOPED_TRACE(groupChange ? "after a group change" : "after a scene change");
        // Without this the reread could be answered from the cache, and the GET awaited below
        // would not appear.
        get<infra::ISceneRestApi>()->invalidateAll();
        if (groupChange)
            bus->fire(std::make_shared<const app::UpdateFinished<domain::Group>>(
                foundation::OrderedSet<domain::Group> { office }));
        else
            bus->fire(sceneChanged);
        ASSERT_TRUE(waitUntil([this] {
            return !log.linesStartingWith(QStringLiteral("request: GET rest/devices/scenes")).isEmpty();
        }));
        // Lets go of the fixture's pointer after the request is logged, while the reread is still
        // going on.
        scenes.reset();
        settle();
        EXPECT_TRUE(log.linesStartingWith(QStringLiteral("scenes: ")).isEmpty());
        // The next round starts from a loaded list again. Taking the log removes this load's GET,
        // which would otherwise end the next wait too early.
        scenes = get<app::GetScenesCubit>();
        runTask(scenes->getAllScenes());
        log.take();
    }
}

// A handler still running when the session closes the list publishes nothing and says why.
TEST_F(SceneList, AStateProducedAfterClosingIsDroppedAndLogged)
{
    loadScenes();
    // The section is switched on through a shared instance, so it is switched off again once the
    // refused state has been logged.
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("communication"), true);
    test::LogCapture captured;
    // Forces the reread out to the controller, which leaves a gap between request and answer in
    // which to close the list.
    get<infra::ISceneRestApi>()->invalidateAll();

    bus->fire(std::make_shared<const app::UpdateFinished<domain::LightScene>>(
        foundation::OrderedSet<domain::LightScene> { scenes->state().availableScenes().values().front() }));
    ASSERT_TRUE(
        waitUntil([this] { return !log.linesStartingWith(QStringLiteral("request: GET")).isEmpty(); }));
    // Closing leaves the object alive, unlike dropping the pointer, so its handler runs on and
    // reaches the point where it would publish.
    scenes->close();
    // Compared with whole captured lines, so the wording has to match exactly.
    const QString refused
        = QStringLiteral("Cannot emit GetScenesState inside GetScenesCubit due to closed cubit");
    // The read's answer can take longer than a quiet spell of the log on a busy machine.
    waitUntil([&captured, &refused] { return captured.lines.contains(refused); });
    // Gives a state that was published after all time to reach the log before the check that there
    // is none.
    settle();
    foundation::ZaVorovo::instance().setSectionActive(QStringLiteral("communication"), false);

    EXPECT_TRUE(log.linesStartingWith(QStringLiteral("scenes: ")).isEmpty());
    EXPECT_TRUE(captured.lines.contains(refused)) << captured.lines.join(u'\n').toStdString();
}

} // namespace
