/*
 * Runs each scene command in the same sequence. begin() drops the command when another one runs,
 * or publishes the affected scenes as in progress. The work is then awaited in a try block that
 * leaves either a finished or a failed result in a CommandEnd, and endCommand() receives it after
 * the block. Code that runs after a suspension uses local copies of the collaborators and a
 * QPointer to the cubit, because the cubit may be destroyed while a command waits. Renaming and
 * icon changes share store() for their write.
 */
#include "application/light_management/scene_management/scene_management_cubit.h"

#include "application/light_management/utils/update_state/delete_light_scene_finished.h"
#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "domain/light_management/light_scene/light_scene_adapter.h"
#include "domain/light_management/light_scene/light_scene_create_service.h"
#include "domain/light_management/light_scene/light_scene_repository.h"
#include "foundation/async/time_source.h"

#include <QPointer>

#include <chrono>

namespace app {
namespace {

using domain::LightScene;
using Scenes = SceneManagementCubit::Scenes;

// What the controller needs after a write before readers see its outcome.
constexpr std::chrono::milliseconds managementSettleTime { 300 };

std::shared_ptr<const UpdateFinished<LightScene>> finishedWith(Scenes scenes)
{
    return std::make_shared<const UpdateFinished<LightScene>>(std::move(scenes));
}

// Writes the scene with the default flag and adds what was stored to `stored`.
QCoro::Task<> storeDefaultFlag(std::shared_ptr<domain::LightSceneRepository> repository, LightScene scene,
    bool isDefault, std::shared_ptr<Scenes> stored)
{
    // The parameters are values, so the coroutine frame owns the scene and the shared pointers
    // across this wait. If the write throws, nothing is inserted for this scene.
    auto updating = repository->update(scene.copyWith({ .isDefault = isDefault }));
    LightScene written = co_await std::move(updating);
    stored->insert(std::move(written));
}

// One after another, in order; nothing awaited in the loop holds a result.
QCoro::Task<> storeDefaultFlags(std::shared_ptr<domain::LightSceneRepository> repository, Scenes scenes,
    bool isDefault, std::shared_ptr<Scenes> stored)
{
    // Iterates the frame's own copy of the set, so `scene` stays valid through each wait. The
    // first exception ends the loop; later scenes are not written.
    for (const LightScene& scene : scenes) {
        auto storing = storeDefaultFlag(repository, scene, isDefault, stored);
        co_await std::move(storing);
    }
}

} // namespace

SceneManagementCubit::SceneManagementCubit(std::shared_ptr<domain::LightSceneAdapter> adapter,
    std::shared_ptr<domain::LightSceneCreateService> creation,
    std::shared_ptr<domain::LightSceneRepository> scenes, std::shared_ptr<foundation::EventBus> bus)
    : BusyBlockingMixin(std::move(bus))
    , m_adapter(std::move(adapter))
    , m_creation(std::move(creation))
    , m_scenes(std::move(scenes))
{
}

QCoro::Task<> SceneManagementCubit::createScene(
    QString name, SceneIcon icon, std::optional<LightScene> sceneTemplate)
{
    // The affected set is empty because the new scene does not exist yet and so no listed scene
    // can be marked as busy.
    if (!begin(Scenes()))
        co_return;
    // Turns null if the cubit is destroyed during one of the waits below, which a plain `this`
    // could not show.
    QPointer self(this);
    // The local shared pointer keeps the service alive until the coroutine ends, even if the cubit
    // and its member are gone by then.
    const auto creation = m_creation;
    CommandEnd<LightScene> end;
    try {
        auto creating = creation->createScene(icon.tag(), std::move(name), std::move(sceneTemplate));
        const LightScene created = co_await std::move(creating);
        // The pause lies inside the try block after the write, so the scene is reported 300 ms
        // after it was created, while a failed creation is reported without waiting.
        auto settling = foundation::delay(managementSettleTime);
        co_await std::move(settling);
        end.state = finishedWith(Scenes { created });
    } catch (...) {
        // std::current_exception() yields the error only while it is being handled, so it has to
        // be captured here and not after the block.
        end = CommandEnd<LightScene>::failed(std::current_exception());
    }
    endCommand(self, end);
}

QCoro::Task<> SceneManagementCubit::renameScene(LightScene scene, QString name)
{
    // The scene counts as in progress before its new name is checked, so the invalid-name path
    // below must publish a final state too.
    if (!begin(Scenes { scene }))
        co_return;
    std::optional<domain::DomainError> invalid;
    std::optional<LightScene> renamed;
    try {
        renamed = scene.rename(name);
    } catch (const domain::DomainErrorException& error) {
        // Only keeps the error; the failure is published after the handler, where it replaces the
        // in-progress state that begin() published.
        invalid = error.error();
    }
    if (invalid) {
        publish(std::make_shared<const UpdateFailure<LightScene>>(*invalid));
        co_return;
    }
    // Passes false, so a rename is reported as soon as the write returns, without the settle
    // pause.
    auto storing = store(std::move(*renamed), false);
    co_await std::move(storing);
}

QCoro::Task<> SceneManagementCubit::deleteScenes(QList<LightScene> scenes)
{
    // An empty list is not refused: it publishes an empty in-progress set, deletes nothing, waits
    // out the pause and reports finished.
    if (!begin(Scenes(scenes)))
        co_return;
    QPointer self(this);
    const auto repository = m_scenes;
    CommandEnd<LightScene> end;
    try {
        for (const LightScene& scene : scenes) {
            auto deleting = repository->deleteById(scene.id());
            co_await std::move(deleting);
        }
        // One pause covers the whole batch: three deletions are followed by 300 ms, not 900. An
        // exception in the loop skips both the remaining deletions and this pause.
        auto settling = foundation::delay(managementSettleTime);
        co_await std::move(settling);
        end.state = DeleteLightSceneFinished::allDataAffected();
    } catch (...) {
        end = CommandEnd<LightScene>::failed(std::current_exception());
    }
    endCommand(self, end);
}

QCoro::Task<> SceneManagementCubit::changeSceneIcon(LightScene scene, SceneIcon icon)
{
    if (!begin(Scenes { scene }))
        co_return;
    // Changes only the icon tag of a copy, and passes true so that the result is held back for the
    // settle pause.
    auto storing = store(scene.copyWith({ .iconTag = icon.tag() }), true);
    co_await std::move(storing);
}

QCoro::Task<> SceneManagementCubit::setAsDefault(Scenes makeDefault, Scenes makeNonDefault)
{
    // Both sets are moved from further down, so their union has to be built first. It marks the
    // scenes losing the default flag as busy along with those gaining it.
    Scenes affected = makeDefault;
    for (const LightScene& scene : makeNonDefault)
        affected.insert(scene);
    if (!begin(affected))
        co_return;
    QPointer self(this);
    const auto repository = m_scenes;
    // Shared with the helper coroutines, which add each scene as the repository returned it, so
    // the finished state can name both groups together.
    const auto stored = std::make_shared<Scenes>();
    CommandEnd<LightScene> end;
    try {
        // The second batch starts only when the first is complete. With makeDefault {A} and
        // makeNonDefault {B}, A is written with true, then B with false, then one pause follows.
        // If writing A fails, B is left untouched and only the failure is reported.
        auto defaults = storeDefaultFlags(repository, std::move(makeDefault), true, stored);
        co_await std::move(defaults);
        auto others = storeDefaultFlags(repository, std::move(makeNonDefault), false, stored);
        co_await std::move(others);
        auto settling = foundation::delay(managementSettleTime);
        co_await std::move(settling);
        end.state = finishedWith(*stored);
    } catch (...) {
        end = CommandEnd<LightScene>::failed(std::current_exception());
    }
    endCommand(self, end);
}

QCoro::Task<> SceneManagementCubit::triggerScenes(Scenes scenes)
{
    // Passes a copy, since the loop and the finished state below still need the set.
    if (!begin(scenes))
        co_return;
    QPointer self(this);
    const auto adapter = m_adapter;
    CommandEnd<LightScene> end;
    try {
        for (const LightScene& scene : scenes) {
            auto triggering = adapter->triggerScene(scene);
            co_await std::move(triggering);
        }
        // Reports the scenes as they were passed in, as triggering hands back no new version. No
        // settle pause is added here because the adapter call already covers that wait.
        end.state = finishedWith(scenes);
    } catch (...) {
        end = CommandEnd<LightScene>::failed(std::current_exception());
    }
    endCommand(self, end);
}

// Has to run before a command's first wait. Once it returns true, the caller owes a final state,
// finished or failed, on each path.
bool SceneManagementCubit::begin(Scenes affected)
{
    if (isCurrentlyBusy())
        return false;
    publish(std::make_shared<const UpdateInProgress<LightScene>>(std::move(affected)));
    return true;
}

// Expects that the caller has already got true from begin(); it neither checks for a running
// command nor publishes the start itself.
QCoro::Task<> SceneManagementCubit::store(LightScene changed, bool settle)
{
    QPointer self(this);
    const auto repository = m_scenes;
    CommandEnd<LightScene> end;
    try {
        auto updating = repository->update(std::move(changed));
        const LightScene stored = co_await std::move(updating);
        if (settle) {
            auto settling = foundation::delay(managementSettleTime);
            co_await std::move(settling);
        }
        // Uses the scene the repository returned, not the one sent, so listeners get the stored
        // version.
        end.state = finishedWith(Scenes { stored });
    } catch (...) {
        end = CommandEnd<LightScene>::failed(std::current_exception());
    }
    endCommand(self, end);
}

} // namespace app
