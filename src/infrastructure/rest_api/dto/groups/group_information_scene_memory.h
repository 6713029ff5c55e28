/*
 * Bundles the four per-function memories of a scene, each of which may be missing without
 * affecting the others. The nested records keep their own rules, so an "onoff" entry that is
 * present must still have its "on" key.
 */
#pragma once

#include "infrastructure/rest_api/dto/groups/color_control_scene_memory.h"
#include "infrastructure/rest_api/dto/groups/identify_scene_memory.h"
#include "infrastructure/rest_api/dto/groups/level_control_scene_memory.h"
#include "infrastructure/rest_api/dto/groups/on_off_scene_memory.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <optional>

namespace dto {

// What a scene sets in one group, one optional memory per light function.
struct GroupInformationSceneMemory
{
    std::optional<OnOffSceneMemory> onOffSceneMemory {};
    std::optional<ColorControlSceneMemory> colorControlSceneMemory {};
    std::optional<LevelControlSceneMemory> levelControlSceneMemory {};
    std::optional<IdentifySceneMemory> identifySceneMemory {};

    static constexpr std::string_view recordName = "GroupInformationSceneMemory";
    static auto fields()
    {
        using R = GroupInformationSceneMemory;
        // Key and member name differ here: "onoff" is the key, onOffSceneMemory the member.
        // Changing a key breaks the match with the controller's data, while renaming a member
        // leaves the key as it is.
        return std::tuple {
            nullable("onoff", &R::onOffSceneMemory).whenSet().named("onOffSceneMemory"),
            nullable("colorcontrol", &R::colorControlSceneMemory).whenSet().named("colorControlSceneMemory"),
            nullable("levelcontrol", &R::levelControlSceneMemory).whenSet().named("levelControlSceneMemory"),
            nullable("identify", &R::identifySceneMemory).whenSet().named("identifySceneMemory"),
        };
    }
};

} // namespace dto
