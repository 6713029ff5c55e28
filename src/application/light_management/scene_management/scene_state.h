#pragma once

#include "domain/light_management/light_scene/light_scene.h"

#include <QString>

namespace app {

// One row of the scene list: the scene as last read, or as the change that marked it busy named it, and
// whether such a change runs.
struct SceneState
{
    domain::LightScene scene;
    bool isUpdating = false;

    // As the scenes order: by name, ties by id.
    int compareTo(const SceneState& other) const;

    QString toString() const;
    friend bool operator==(const SceneState&, const SceneState&) = default;
    friend size_t qHash(const SceneState& state, size_t seed = 0)
    {
        return qHashMulti(seed, state.scene, state.isUpdating);
    }
};

} // namespace app
