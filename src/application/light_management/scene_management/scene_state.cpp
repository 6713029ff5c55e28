/*
 * Orders scene rows and renders them as text.
 */
#include "application/light_management/scene_management/scene_state.h"

#include "foundation/text/text_form.h"

namespace app {

// Ignores isUpdating, so a row keeps its place when it turns busy, although operator== then sees a
// difference.
int SceneState::compareTo(const SceneState& other) const
{
    return scene.compareTo(other.scene);
}

QString SceneState::toString() const
{
    return foundation::TextForm(QStringLiteral("SceneState"))
        .field(QStringLiteral("scene"), scene)
        .field(QStringLiteral("isUpdating"), isUpdating)
        .toString();
}

} // namespace app
