#pragma once

#include "infrastructure/rest_api/dto/record/enum_table.h"

namespace dto {

// The kinds of task module the controller runs; each value's wire text is its name.
enum class TaskModuleType {
    automaticcolorcontrol,
    automaticlightcontrol,
    booleansequencer,
    colortouchdim,
    colorsequencer,
    motionsensorcontrol,
    scenesequencer,
    thresholdcontrol,
    touchdim,
    unknown,
};

} // namespace dto

template <> struct dto::EnumTable<dto::TaskModuleType>
{
    static constexpr std::string_view name = "TaskModuleType";
    static constexpr std::array entries {
        EnumEntry { TaskModuleType::automaticcolorcontrol, "automaticcolorcontrol", "automaticcolorcontrol" },
        EnumEntry { TaskModuleType::automaticlightcontrol, "automaticlightcontrol", "automaticlightcontrol" },
        EnumEntry { TaskModuleType::booleansequencer, "booleansequencer", "booleansequencer" },
        EnumEntry { TaskModuleType::colortouchdim, "colortouchdim", "colortouchdim" },
        EnumEntry { TaskModuleType::colorsequencer, "colorsequencer", "colorsequencer" },
        EnumEntry { TaskModuleType::motionsensorcontrol, "motionsensorcontrol", "motionsensorcontrol" },
        EnumEntry { TaskModuleType::scenesequencer, "scenesequencer", "scenesequencer" },
        EnumEntry { TaskModuleType::thresholdcontrol, "thresholdcontrol", "thresholdcontrol" },
        EnumEntry { TaskModuleType::touchdim, "touchdim", "touchdim" },
        EnumEntry { TaskModuleType::unknown, "unknown", "unknown" },
    };
};
