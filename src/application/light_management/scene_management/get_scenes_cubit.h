#pragma once

#include "application/light_management/scene_management/get_scenes_state.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "foundation/async/async_mutex.h"
#include "foundation/events/event_bus.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>

namespace domain {
class LightSceneRepository;
}

namespace app {

// All scenes of the controller, one row each with a busy mark, and the scene applied last. Loaded on
// demand; then scene and group changes on the bus keep it current: rows turn busy when a change starts and
// are read again when it ends. A group change can change any scene, so it marks and reads all of them.
// The bus handlers run one at a time, in arrival order.
class GetScenesCubit : public BlocListenersMixin<foundation::Cubit<GetScenesState>>
{
public:
    GetScenesCubit(
        std::shared_ptr<domain::LightSceneRepository> scenes, std::shared_ptr<foundation::EventBus> bus);

    // Every scene and the one applied last.
    QCoro::Task<> getAllScenes();
    bool isLoading() const;

private:
    using Rows = foundation::OrderedSet<SceneState>;
    using Scenes = foundation::OrderedSet<domain::LightScene>;

    // Runs one bus handler's work under the mutex; a domain error it throws becomes the error state.
    QCoro::Task<> underLock(std::function<QCoro::Task<>()> work);
    QCoro::Task<> markScenesBusy(std::shared_ptr<const UpdateInProgress<domain::LightScene>> event);
    QCoro::Task<> rereadScenes(std::shared_ptr<const UpdateFinished<domain::LightScene>> event);
    QCoro::Task<> markAllScenesBusy();
    QCoro::Task<> rereadAllScenes();

    QCoro::Task<> reloadAll();
    // The rows of the changed scenes leave; those the controller still holds come back as read.
    QCoro::Task<> rereadRowsOf(Scenes changed);
    void markAllRowsBusy();
    void removeRowsOf(const Scenes& scenes);
    // The rows with the scene applied last, as the rows hold it; the controller names it.
    QCoro::Task<> publishWithLastTriggeredScene();
    std::optional<domain::LightScene> rowOf(const std::optional<QString>& sceneId) const;
    void publishError(domain::DomainError error);
    // The one way states leave: after close() a state is dropped, and the drop is logged.
    void publish(GetScenesState state);

    std::shared_ptr<domain::LightSceneRepository> m_scenes;
    Rows m_sceneStates;
    foundation::AsyncMutex m_mutex;
};

} // namespace app
