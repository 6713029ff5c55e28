#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/automatic_light_control.h"
#include "infrastructure/rest_api/dto/task_modules/boolean_sequencer.h"
#include "infrastructure/rest_api/dto/task_modules/color_sequencer.h"
#include "infrastructure/rest_api/dto/task_modules/color_touch_dim.h"
#include "infrastructure/rest_api/dto/task_modules/motion_sensor_control.h"
#include "infrastructure/rest_api/dto/task_modules/plain_task_module.h"
#include "infrastructure/rest_api/dto/task_modules/scene_sequencer.h"
#include "infrastructure/rest_api/dto/task_modules/threshold_control.h"
#include "infrastructure/rest_api/dto/task_modules/touch_dim.h"

#include <array>
#include <concepts>
#include <variant>

namespace dto {

// A task module of the controller: "type" picks the variant; any other value goes to the plain
// module, whose own "type" field accepts only "automaticcolorcontrol" and "unknown" of the rest.
using TaskModule = std::variant<PlainTaskModule, AutomaticLightControl, BooleanSequencer, ColorSequencer,
    ColorTouchDim, MotionSensorControl, SceneSequencer, ThresholdControl, TouchDim>;

// Every variant of TaskModule.
template <typename M>
concept ITaskModule
    = std::same_as<M, PlainTaskModule> || std::same_as<M, AutomaticLightControl> || std::same_as<M,
        BooleanSequencer> || std::same_as<M, ColorSequencer> || std::same_as<M,
        ColorTouchDim> || std::same_as<M, MotionSensorControl> || std::same_as<M,
        SceneSequencer> || std::same_as<M, ThresholdControl> || std::same_as<M, TouchDim>;

// The push-button dimming modules: both have `input` and `inputSwitchId()`.
template <typename M>
concept ITouchDim = ITaskModule<M> &&(std::same_as<M, TouchDim> || std::same_as<M, ColorTouchDim>);

} // namespace dto

template <> struct dto::UnionTable<dto::TaskModule>
{
    static constexpr std::string_view name = "TaskModule";
    static constexpr std::string_view key = "type";
    static constexpr bool hasFallback = true;
    static constexpr std::array<std::string_view, 9> tags { "default", "automaticlightcontrol",
        "booleansequencer", "colorsequencer", "colortouchdim", "motionsensorcontrol", "scenesequencer",
        "thresholdcontrol", "touchdim" };
};
