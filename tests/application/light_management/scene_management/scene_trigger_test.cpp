/*
 * Tests that several scenes triggered together are called one by one, each with its own pause and
 * reread. SetUp loads the list and then records incoming requests with their arrival time. The
 * test triggers all scenes, and afterCall cuts the recording into one window per scene for
 * checking times and order, while the shared log shows the rows before and after.
 */
#include "application/light_management/scene_management/scene_management_cubit.h"
#include "scene_fixture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace {

using domain::LightScene;
using Scenes = foundation::OrderedSet<LightScene>;

// At real speed: the controller takes its time to apply a scene, and only then are its values read again.
class SceneTriggers : public test::light_management::SceneFixture
{
protected:
    // Replaces the fixture's default scale of 0.1, because the test's lower bounds of 500 and 1500
    // ms are real milliseconds.
    SceneTriggers()
        : SceneFixture(1.0)
    {
    }

    struct Seen
    {
        // Milliseconds on the fixture's clock, so only differences between two entries mean
        // something.
        qint64 at;
        QString line;
    };

    void SetUp() override
    {
        SceneFixture::SetUp();
        if (HasFatalFailure())
            return;
        loadScenes();
        // Connected after loadScenes, so the requests of that load are not in the recording.
        QObject::connect(controller.get(), &test::SimulatedController::requestReceived, &context, [this] {
            requests.push_back({ now(), test::requestLine(controller->requests().back()) });
        });
    }

    // The requests between the call of one scene and the call of the next (or the end).
    std::vector<Seen> afterCall(const char* sceneId) const
    {
        const QString call = QStringLiteral("POST rest/devices/scenes/scenecallers/appcaller?sceneId=")
            + QString::fromLatin1(sceneId);
        std::vector<Seen> following;
        bool inside = false;
        for (const Seen& seen : requests) {
            // Each scene call decides anew: the wanted one opens the window, another one shuts it.
            // With calls for sc1, sc2 and sc3, asking for "sc2" gives everything from the second
            // call up to just before the third.
            if (seen.line.startsWith(QStringLiteral("POST rest/devices/scenes/scenecallers/appcaller")))
                inside = seen.line.section(u' ', 0, 1) == call;
            // The call itself is included and becomes window[0], the reference for the pause.
            if (inside)
                following.push_back(seen);
        }
        return following;
    }

    QStringList requestLines() const
    {
        QStringList lines;
        for (const Seen& seen : requests)
            lines.append(QString::number(seen.at) + u' ' + seen.line);
        return lines;
    }

    std::vector<Seen> requests;
};

TEST_F(SceneTriggers, ScenesAreCalledOneAfterAnotherEachFollowedByTheRereadOfWhatItChanged)
{
    const auto management = get<app::SceneManagementCubit>();
    Scenes triggered;
    for (const LightScene& scene : scenes->state().availableScenes())
        triggered.insert(scene);
    const qint64 start = now();

    test::runTask(management->triggerScenes(triggered));
    // Measured before settle(), so the wait for a quiet log does not add to the time.
    const qint64 took = now() - start;
    settle();

    // Three scenes at 500 ms or more each; calls running side by side would finish sooner.
    EXPECT_GE(took, 1500);
    for (const char* scene : { "sc1", "sc2", "sc3" }) {
        const std::vector<Seen> window = afterCall(scene);
        // Has to be fatal, because the checks below read window[1] and window[2].
        ASSERT_GE(window.size(), 3u) << scene << "\n" << requestLines().join(u'\n').toStdString();
        EXPECT_GE(window[1].at - window[0].at, 500) << scene << ": the re-reads wait for the controller";
        EXPECT_EQ(QStringList({ window[1].line, window[2].line }),
            QStringList({ QStringLiteral("GET rest/devices/lights/groups?showChildren"),
                QStringLiteral("GET rest/devices/taskmodules?showChildren") }))
            << scene;
    }
    // Only the first and last rows are fixed; the states between them are left open. The last
    // triggered scene moves from sc1 to sc3, the last one in the list.
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("scenes: ")).first(),
        QStringLiteral("scenes: sc1 Morning busy, sc2 Evening busy, sc3 Cleaning busy | last sc1"));
    EXPECT_EQ(log.linesStartingWith(QStringLiteral("scenes: ")).last(),
        QStringLiteral("scenes: sc1 Morning, sc2 Evening, sc3 Cleaning | last sc3"));
}

} // namespace
