/*
 * Names the categories of scene calls that a scene sequencer lists, and maps each to its text.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/enum_table.h"

namespace dto {

enum class SceneCallCategory {
    systemcontrol,
    systemlight,
    systemtaskmodule,
    systemtechnology,
    systemany,
    unknown
};

} // namespace dto

template <> struct dto::EnumTable<dto::SceneCallCategory>
{
    static constexpr std::string_view name = "SceneCallCategory";
    // Both texts of an entry equal the enumerator's name, unlike OutputSceneState, where they
    // differ in the first letter's case. unknown has its own entry, so it can be written like the
    // others.
    static constexpr std::array entries {
        EnumEntry { SceneCallCategory::systemcontrol, "systemcontrol", "systemcontrol" },
        EnumEntry { SceneCallCategory::systemlight, "systemlight", "systemlight" },
        EnumEntry { SceneCallCategory::systemtaskmodule, "systemtaskmodule", "systemtaskmodule" },
        EnumEntry { SceneCallCategory::systemtechnology, "systemtechnology", "systemtechnology" },
        EnumEntry { SceneCallCategory::systemany, "systemany", "systemany" },
        EnumEntry { SceneCallCategory::unknown, "unknown", "unknown" },
    };
};
