/*
 * Ties a scene's URL to a switching direction and gives the enum its text forms.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

enum class OutputSceneState { switchOnScene, switchOffScene };

// A scene that a touch-dim module calls, with the state it switches to.
struct OutputScene
{
    QString sceneUrl {};
    // An entry without a state counts as a switch-off scene.
    OutputSceneState state = OutputSceneState::switchOffScene;

    static constexpr std::string_view recordName = "OutputScene";
    static auto fields()
    {
        return std::tuple { required("sceneUrl", &OutputScene::sceneUrl),
            defaulted("state", &OutputScene::state) };
    }
};

} // namespace dto

// Kept beside the enum so that it is declared before any use instantiates the template. The
// entries are written by hand, so a new state needs one here too.
template <> struct dto::EnumTable<dto::OutputSceneState>
{
    static constexpr std::string_view name = "OutputSceneState";
    static constexpr std::array entries {
        EnumEntry { OutputSceneState::switchOnScene, "switchOnScene", "SwitchOnScene" },
        EnumEntry { OutputSceneState::switchOffScene, "switchOffScene", "SwitchOffScene" },
    };
};
