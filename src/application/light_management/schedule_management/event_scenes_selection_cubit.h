#pragma once

#include "application/light_management/schedule_management/event_scenes_selection_state.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace domain {
class LightSceneRepository;
}

namespace app {

// Gives the event editor's scene picker all scenes, read once when it is made.
class EventScenesSelectionCubit : public foundation::Cubit<EventScenesSelectionState>
{
public:
    EventScenesSelectionCubit(std::shared_ptr<domain::LightSceneRepository> scenes,
        std::optional<domain::LightScene> selectedScene);

private:
    QCoro::Task<> loadScenes();

    std::shared_ptr<domain::LightSceneRepository> m_scenes;
};

} // namespace app
