/*
 * Keeps the scene rows in m_sceneStates in step with the controller and publishes them as
 * GetScenesState. Bus events go through underLock, which makes them wait for m_mutex; the handler
 * then marks rows busy or reads them again and publishes the result. Scene events touch just the
 * named rows unless they affect all data, while group events touch the whole list. Coroutines that
 * need the members after a wait test a QPointer to the cubit first.
 */
#include "application/light_management/scene_management/get_scenes_cubit.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/utils/read_failure.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/light_scene/light_scene_repository.h"
#include "misc/event_listeners.h"
#include "misc/logger.h"

#include <QPointer>

#include <algorithm>

namespace app {
namespace {

using domain::Group;
using domain::LightScene;
using Scenes = foundation::OrderedSet<LightScene>;

foundation::OrderedSet<QString> idsOf(const Scenes& scenes)
{
    foundation::OrderedSet<QString> ids;
    for (const LightScene& scene : scenes)
        ids.insert(scene.id());
    return ids;
}

} // namespace

GetScenesCubit::GetScenesCubit(
    std::shared_ptr<domain::LightSceneRepository> scenes, std::shared_ptr<foundation::EventBus> bus)
    : BlocListenersMixin(GetScenesState {})
    , m_scenes(std::move(scenes))
{
    using SceneInProgress = std::shared_ptr<const UpdateInProgress<LightScene>>;
    using SceneFinished = std::shared_ptr<const UpdateFinished<LightScene>>;
    // The event is captured by shared pointer because the work may have to wait for the mutex,
    // long after the bus has delivered it. The inner lambda only starts the coroutine, which holds
    // its own copy of the pointer.
    foundation::listenToEvent<UpdateInProgress<LightScene>>(listeners(), *bus,
        [this](SceneInProgress event) { return underLock([this, event] { return markScenesBusy(event); }); });
    foundation::listenToEvent<UpdateFinished<LightScene>>(listeners(), *bus,
        [this](SceneFinished event) { return underLock([this, event] { return rereadScenes(event); }); });
    foundation::listenToEvent<UpdateFailure<LightScene>>(
        listeners(), *bus, [this](const std::shared_ptr<const UpdateFailure<LightScene>>&) {
            // A failure event names no scenes, so everything is read again. This path shows
            // loadingScenes on the way, unlike the group events below, which keep the rows on
            // display while they read.
            return underLock([this] { return getAllScenes(); });
        });
    foundation::listenToEvent<UpdateInProgress<Group>>(
        listeners(), *bus, [this](const std::shared_ptr<const UpdateInProgress<Group>>&) {
            return underLock([this] { return markAllScenesBusy(); });
        });
    foundation::listenToEvent<UpdateFinished<Group>>(
        listeners(), *bus, [this](const std::shared_ptr<const UpdateFinished<Group>>&) {
            return underLock([this] { return rereadAllScenes(); });
        });
    foundation::listenToEvent<UpdateFailure<Group>>(
        listeners(), *bus, [this](const std::shared_ptr<const UpdateFailure<Group>>&) {
            return underLock([this] { return rereadAllScenes(); });
        });
}

// Takes no lock itself, because the handler for scene failures calls it while it already holds
// m_mutex.
QCoro::Task<> GetScenesCubit::getAllScenes()
{
    QPointer self(this);
    // This state carries no rows, but m_sceneStates keeps the old ones until the read succeeds.
    publish(GetScenesState { GetScenesStatus::loadingScenes });
    std::optional<domain::DomainError> failed;
    try {
        auto reading = reloadAll();
        co_await std::move(reading);
        if (!self)
            co_return;
        auto publishing = publishWithLastTriggeredScene();
        co_await std::move(publishing);
    } catch (...) {
        failed = readFailureOf(std::current_exception());
    }
    if (failed && self)
        publishError(*failed);
}

bool GetScenesCubit::isLoading() const
{
    // The initial status counts as loading, so the answer is true even before getAllScenes is
    // first called.
    return state().status == GetScenesStatus::initial || state().status == GetScenesStatus::loadingScenes;
}

QCoro::Task<> GetScenesCubit::underLock(std::function<QCoro::Task<>()> work)
{
    // The cubit may be destroyed while this waits for its turn; work uses the captured this and
    // must not start then.
    QPointer self(this);
    auto locking = m_mutex.lock();
    // The guard lives to the end of the coroutine, so the error state is also published before the
    // next handler gets its turn.
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (!self)
        co_return;
    std::optional<domain::DomainError> failed;
    try {
        auto working = work();
        co_await std::move(working);
    } catch (...) {
        failed = readFailureOf(std::current_exception());
    }
    if (failed && self)
        publishError(*failed);
}

QCoro::Task<> GetScenesCubit::markScenesBusy(std::shared_ptr<const UpdateInProgress<LightScene>> event)
{
    if (event->areAllDataAffected()) {
        markAllRowsBusy();
    } else {
        // The busy rows show the scenes as the change names them.
        removeRowsOf(event->updatingData());
        // Removed rows come back at the end: with rows A, B, C and a change to A, the order
        // becomes B, C, A. A named scene that had no row gets one.
        for (const LightScene& scene : event->updatingData())
            m_sceneStates.insert(SceneState { scene, true });
    }
    auto publishing = publishWithLastTriggeredScene();
    co_await std::move(publishing);
}

QCoro::Task<> GetScenesCubit::rereadScenes(std::shared_ptr<const UpdateFinished<LightScene>> event)
{
    // Both branches wait for the controller, so one test of self after them covers either.
    QPointer self(this);
    if (event->areAllDataAffected()) {
        auto reading = reloadAll();
        co_await std::move(reading);
    } else {
        auto reading = rereadRowsOf(event->updatedData());
        co_await std::move(reading);
    }
    if (!self)
        co_return;
    auto publishing = publishWithLastTriggeredScene();
    co_await std::move(publishing);
}

QCoro::Task<> GetScenesCubit::markAllScenesBusy()
{
    markAllRowsBusy();
    // The last triggered scene is taken over from the current state, so this step asks the
    // controller for nothing.
    publish(
        GetScenesState { GetScenesStatus::sceneStatesAvailable, m_sceneStates, state().lastTriggeredScene });
    // Nothing is awaited here; co_return makes the function a coroutine, so that it returns the
    // task underLock expects.
    co_return;
}

QCoro::Task<> GetScenesCubit::rereadAllScenes()
{
    QPointer self(this);
    auto reading = reloadAll();
    co_await std::move(reading);
    if (!self)
        co_return;
    auto publishing = publishWithLastTriggeredScene();
    co_await std::move(publishing);
}

QCoro::Task<> GetScenesCubit::reloadAll()
{
    QPointer self(this);
    // The local copy keeps the repository alive during the read even if the cubit goes away.
    const auto scenes = m_scenes;
    auto reading = scenes->findAll();
    const Scenes all = co_await std::move(reading);
    if (!self)
        co_return;
    Rows rows;
    for (const LightScene& scene : all)
        rows.insert(SceneState { scene, false });
    // The rows are replaced in one step after the read, so a failed read leaves the previous ones
    // in place. All rows come back not busy.
    m_sceneStates = rows;
}

QCoro::Task<> GetScenesCubit::rereadRowsOf(Scenes changed)
{
    // The old rows, busy ones included, must leave first; otherwise a changed scene could stand in
    // the list twice, once as it was and once as read.
    removeRowsOf(changed);
    QPointer self(this);
    const auto scenes = m_scenes;
    auto reading = scenes->findByIds(idsOf(changed));
    const Scenes found = co_await std::move(reading);
    if (!self)
        co_return;
    // A deleted scene is not found and simply stays out.
    for (const LightScene& scene : found)
        m_sceneStates.insert(SceneState { scene, false });
}

void GetScenesCubit::markAllRowsBusy()
{
    // Builds a new set with the mark turned on, keeping the row order, rather than changing
    // elements inside the set.
    Rows rows;
    for (const SceneState& row : m_sceneStates)
        rows.insert(SceneState { row.scene, true });
    m_sceneStates = rows;
}

void GetScenesCubit::removeRowsOf(const Scenes& scenes)
{
    const foundation::OrderedSet<QString> ids = idsOf(scenes);
    // Matches by id, so a row leaves even when the changed scene has another name or other content
    // than the row.
    m_sceneStates.removeIf([&ids](const SceneState& row) { return ids.contains(row.scene.id()); });
}

QCoro::Task<> GetScenesCubit::publishWithLastTriggeredScene()
{
    QPointer self(this);
    const auto scenes = m_scenes;
    auto finding = scenes->findLastTriggeredSceneId();
    const std::optional<QString> lastId = co_await std::move(finding);
    // The rows are read after the wait, so the state shows them as they are at this moment, not as
    // they were when the question was sent.
    if (self)
        publish(GetScenesState { GetScenesStatus::sceneStatesAvailable, m_sceneStates, rowOf(lastId) });
}

// Gives nothing when no scene was triggered or when the id has no row, for example after that
// scene was deleted.
std::optional<LightScene> GetScenesCubit::rowOf(const std::optional<QString>& sceneId) const
{
    if (!sceneId)
        return std::nullopt;
    const auto row = std::ranges::find_if(
        m_sceneStates, [&sceneId](const SceneState& state) { return state.scene.id() == *sceneId; });
    if (row == m_sceneStates.end())
        return std::nullopt;
    return row->scene;
}

void GetScenesCubit::publishError(domain::DomainError error)
{
    // Only the published state loses its rows; m_sceneStates stays, and later events go on from
    // it.
    publish(GetScenesState { GetScenesStatus::error, std::nullopt, std::nullopt, error });
}

void GetScenesCubit::publish(GetScenesState state)
{
    // A read can end after the cubit was closed, so the test belongs here, directly before the
    // emit.
    if (isClosed()) {
        foundation::log(
            QStringLiteral("Cannot emit GetScenesState inside GetScenesCubit due to closed cubit"),
            foundation::LogLevel::exception, QStringLiteral("communication"));
        return;
    }
    emit(std::move(state));
}

} // namespace app
