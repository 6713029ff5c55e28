/*
 * Starts with only the given selection, then reads all scenes once in the background and emits
 * them together with the selection.
 */
#include "application/light_management/schedule_management/event_scenes_selection_cubit.h"

#include "domain/light_management/light_scene/light_scene_repository.h"
#include "foundation/async/fire_and_forget.h"

#include <QPointer>

namespace app {

EventScenesSelectionCubit::EventScenesSelectionCubit(
    std::shared_ptr<domain::LightSceneRepository> scenes, std::optional<domain::LightScene> selectedScene)
    : Cubit(EventScenesSelectionState { std::move(selectedScene) })
    , m_scenes(std::move(scenes))
{
    foundation::fireAndForget(loadScenes(), QStringLiteral("scenes to choose"));
}

QCoro::Task<> EventScenesSelectionCubit::loadScenes()
{
    QPointer self(this);
    const auto scenes = m_scenes;
    auto reading = scenes->findAll();
    foundation::OrderedSet<domain::LightScene> all = co_await std::move(reading);
    // The picker may have been closed during the read; the result is then dropped.
    if (!self)
        co_return;
    // Takes the selection from the current state, so the loaded list replaces the scenes but not
    // the choice.
    self->emit(EventScenesSelectionState { self->state().selectedScene, std::move(all) });
}

} // namespace app
