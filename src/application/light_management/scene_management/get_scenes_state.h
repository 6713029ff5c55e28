#pragma once

#include "application/light_management/scene_management/get_scenes_status.h"
#include "application/light_management/scene_management/scene_state.h"
#include "domain/light_management/domain_error/domain_error.h"
#include "foundation/containers/ordered_set.h"

#include <optional>

namespace app {

// The scene list: its status, the rows in the order they were added while available, the scene the
// controller applied last (when it still exists), the error after a failed read.
struct GetScenesState
{
    GetScenesStatus status = GetScenesStatus::initial;
    std::optional<foundation::OrderedSet<SceneState>> sceneStates = std::nullopt;
    std::optional<domain::LightScene> lastTriggeredScene = std::nullopt;
    std::optional<domain::DomainError> error = std::nullopt;

    // The scenes of the rows, in row order; none unless the rows are available.
    foundation::OrderedSet<domain::LightScene> availableScenes() const;
    // The scene of the row with that id, found without copying the hundred others.
    std::optional<domain::LightScene> availableScene(const QString& id) const;

    QString toString() const;
    friend bool operator==(const GetScenesState&, const GetScenesState&) = default;
};

} // namespace app
