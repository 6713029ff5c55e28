/*
 * Builds a logged-in session for the scene tests and turns what happens in it into text they can
 * compare. SetUp logs in through the base fixture, fills the device and group repositories, then
 * starts two recorders: the time of the last request that is no GET, and the shared log, which
 * receives the scene list's states as sceneRows text. The order matters, since heldGroup answers
 * from the groups read there.
 */
#include "scene_fixture.h"

#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/light_scene/light_scene_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_scene_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"
#include "support/run_task.h"

namespace test::light_management {

QString sceneRows(const app::GetScenesState& state)
{
    // The error is dereferenced only in this status and the rows only in sceneStatesAvailable;
    // other statuses return before either is touched.
    if (state.status == app::GetScenesStatus::error)
        return QStringLiteral("error ") + domain::toText(*state.error);
    // Cuts the text up to the first dot, so only the bare status name is left.
    if (state.status != app::GetScenesStatus::sceneStatesAvailable)
        return app::toText(state.status).section(u'.', 1);
    QStringList rows;
    for (const app::SceneState& row : *state.sceneStates)
        rows.append(row.scene.id() + u' ' + row.scene.name().text()
            + (row.isUpdating ? QStringLiteral(" busy") : QString()));
    const QString last = state.lastTriggeredScene ? state.lastTriggeredScene->id() : QStringLiteral("none");
    return rows.join(QStringLiteral(", ")) + QStringLiteral(" | last ") + last;
}

SceneFixture::SceneFixture(double timeScale)
    : LoggedInFixture(timeScale)
{
    // Started in the constructor, so times from now() and lastWriteAt() include the login.
    m_clock.start();
}

void SceneFixture::SetUp()
{
    LoggedInFixture::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so this one has to stop by
    // itself.
    if (HasFatalFailure())
        return;
    ASSERT_FALSE(runTask(get<domain::LogicalDeviceRepository>()->findAll()).threw());
    ASSERT_FALSE(runTask(get<domain::GroupRepository>()->findAll()).threw());
    // Connected after the login and the first reads, so requests sent by those never count as a
    // write.
    QObject::connect(controller.get(), &SimulatedController::requestReceived, &context, [this] {
        if (controller->requests().back().method != "GET")
            m_lastWriteAt = m_clock.elapsed();
    });
    scenes = get<app::GetScenesCubit>();
    log.watch(QStringLiteral("scenes"), *scenes, sceneRows);
    // Drops what login and watching have logged so far, so a test sees only its own lines.
    log.take();
}

void SceneFixture::loadScenes()
{
    runTask(scenes->getAllScenes());
    // Late lines of the load must arrive before the log is emptied, or they would show up in the
    // test's own expectations.
    settle();
    log.take();
}

domain::LightScene SceneFixture::storedScene(const char* id)
{
    // As a new login reads it: nothing cached.
    get<infra::ISceneRestApi>()->invalidateAll();
    get<infra::IGroupRestApi>()->invalidateAll();
    get<infra::ITaskModuleRestApi>()->invalidateAll();
    foundation::OrderedSet<QString> ids;
    ids.insert(QString::fromLatin1(id));
    const auto found = runTask(get<domain::LightSceneRepository>()->findByIds(ids));
    // Covers a failed read as well as an unknown id, so begin() is never taken from an empty set.
    if (!found.value || found.value->isEmpty())
        throw std::out_of_range(std::string("no scene ") + id);
    return *found.value->begin();
}

domain::Group SceneFixture::heldGroup(const char* id)
{
    const auto group = get<domain::GroupRepository>()->getById(QString::fromLatin1(id));
    if (!group)
        throw std::out_of_range(std::string("no group ") + id);
    return *group;
}

QStringList SceneFixture::writes() const
{
    QStringList found;
    for (const QString& line : log.linesStartingWith(QStringLiteral("request: "))) {
        // Keeps method and path without the log prefix: "request: POST x" becomes "POST x".
        if (!line.startsWith(QStringLiteral("request: GET ")))
            found.append(line.mid(QStringLiteral("request: ").size()));
    }
    return found;
}

} // namespace test::light_management
