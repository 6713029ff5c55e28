#pragma once

#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "support/light_management/logged_in_fixture.h"

#include <QElapsedTimer>
#include <QStringList>

#include <memory>

namespace test::light_management {

// "sc1 Morning, sc2 Evening busy | last sc1" for rows, "loadingScenes", "error DomainError.unknown".
QString sceneRows(const app::GetScenesState& state);

// A logged-in session on the realistic installation with its groups and scenes (Morning "sc1" with the
// groups g1 to g3, Evening "sc2" likewise, Cleaning "sc3" with g3 only; "sc1" triggered last), the logical
// devices and groups read as after the first load, and the session's scene list in the log as "scenes".
class SceneFixture : public LoggedInFixture
{
protected:
    explicit SceneFixture(double timeScale = 0.1);

    void SetUp() override;

    // Loads the scene list and waits until it shows; the log starts empty afterwards.
    void loadScenes();
    // The scene as the controller holds it now.
    domain::LightScene storedScene(const char* id);
    domain::Group heldGroup(const char* id);
    // The logged requests that are no reads.
    QStringList writes() const;
    // Milliseconds since the test started at which the last write arrived.
    qint64 lastWriteAt() const { return m_lastWriteAt; }
    qint64 now() const { return m_clock.elapsed(); }

    std::shared_ptr<app::GetScenesCubit> scenes;
    // Connections made with it end with the test, before the controller goes.
    QObject context;

private:
    QElapsedTimer m_clock;
    qint64 m_lastWriteAt = -1;
};

} // namespace test::light_management
