/*
 * Answers questions about the scene list from one published state and turns that state into text.
 * Both lookups need the available status as well as rows, because the two are separate public
 * fields.
 */
#include "application/light_management/scene_management/get_scenes_state.h"

#include "foundation/text/text_form.h"

namespace app {

foundation::OrderedSet<domain::LightScene> GetScenesState::availableScenes() const
{
    foundation::OrderedSet<domain::LightScene> scenes;
    // While loading or after an error the result is an empty set, which a caller cannot tell from
    // a controller without scenes.
    if (status != GetScenesStatus::sceneStatesAvailable || !sceneStates)
        return scenes;
    for (const SceneState& row : *sceneStates)
        scenes.insert(row.scene);
    return scenes;
}

std::optional<domain::LightScene> GetScenesState::availableScene(const QString& id) const
{
    if (status != GetScenesStatus::sceneStatesAvailable || !sceneStates)
        return std::nullopt;
    // Searches row by row, stops at the first match and copies just that scene.
    for (const SceneState& row : *sceneStates) {
        if (row.scene.id() == id)
            return row.scene;
    }
    return std::nullopt;
}

QString GetScenesState::toString() const
{
    return foundation::TextForm(QStringLiteral("GetScenesState"))
        .field(QStringLiteral("status"), status)
        .field(QStringLiteral("sceneStates"), sceneStates)
        .field(QStringLiteral("lastTriggeredScene"), lastTriggeredScene)
        .field(QStringLiteral("error"), error)
        .toString();
}

} // namespace app
