#pragma once

#include "domain/light_management/light_scene/light_scene.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

#include <optional>

namespace app {

// The scene picker of the event editor: the scene chosen so far and every scene it may choose.
struct EventScenesSelectionState
{
    std::optional<domain::LightScene> selectedScene = std::nullopt;
    foundation::OrderedSet<domain::LightScene> availableScenes = {};

    bool isSceneSelected(const domain::LightScene& scene) const { return selectedScene == scene; }

    QString toString() const;
    friend bool operator==(const EventScenesSelectionState&, const EventScenesSelectionState&) = default;
};

} // namespace app
