#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/motion_sensor_control_general_parameters.h"
#include "infrastructure/rest_api/dto/task_modules/output_level_ratio.h"
#include "infrastructure/rest_api/dto/task_modules/quorvane_base_light.h"
#include "infrastructure/rest_api/dto/task_modules/value.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <variant>

namespace dto {

// A module's settings for one scene when the module's kind has none of its own.
struct PlainTaskModuleSceneMemory
{
    bool active = false;
    QString type = QStringLiteral("default");

    static constexpr std::string_view recordName = "TaskModuleSceneMemory";
    static auto fields()
    {
        using R = PlainTaskModuleSceneMemory;
        return std::tuple { required("active", &R::active), unionTag("type", &R::type) };
    }
};

// The brightness control's set point and on level for one scene.
struct AutomaticLightControlSceneMemory
{
    bool active = false;
    Value nominalValue {};
    Value onLevel {};
    QList<OutputLevelRatio> outputLevelRatio {};
    qint64 shutOffDelay = 0;
    QString type = QStringLiteral("automaticLightControlSceneMemory");

    static constexpr std::string_view recordName = "TaskModuleSceneMemory.automaticLightControlSceneMemory";
    static auto fields()
    {
        using R = AutomaticLightControlSceneMemory;
        return std::tuple {
            required("active", &R::active),
            required("nominalValue", &R::nominalValue),
            required("onLevel", &R::onLevel),
            required("outputLevelRatio", &R::outputLevelRatio),
            required("shutOffDelay", &R::shutOffDelay),
            unionTag("type", &R::type),
        };
    }
};

// The presence control's settings for one scene.
struct MotionSensorControlSceneMemory
{
    bool active = false;
    MotionSensorControlGeneralParameters generalParameters {};
    std::optional<QuorvaneBaseLight> baseLight {};
    QString type = QStringLiteral("motionSensorControlSceneMemory");

    static constexpr std::string_view recordName = "TaskModuleSceneMemory.motionSensorControlSceneMemory";
    static auto fields()
    {
        using R = MotionSensorControlSceneMemory;
        return std::tuple {
            required("active", &R::active),
            required("generalParameters", &R::generalParameters),
            nullable("baseLight", &R::baseLight).whenSet(),
            unionTag("type", &R::type),
        };
    }
};

// The memories of the kinds that keep only whether they take part in the scene. Each is its own type,
// so that a memory is never equal to one of another kind.
template <const char* Name, const char* Tag> struct ActiveOnlySceneMemory
{
    bool active = false;
    QString type = QString::fromLatin1(Tag);

    static constexpr std::string_view recordName = Name;
    static auto fields()
    {
        return std::tuple { required("active", &ActiveOnlySceneMemory::active),
            unionTag("type", &ActiveOnlySceneMemory::type) };
    }
};

namespace scene_memory_names {
inline constexpr char colorSequencer[] = "TaskModuleSceneMemory.colorSequencerSceneMemory";
inline constexpr char colorSequencerTag[] = "colorSequencerSceneMemory";
inline constexpr char thresholdControl[] = "TaskModuleSceneMemory.thresholdControlSceneMemory";
inline constexpr char thresholdControlTag[] = "thresholdControlSceneMemory";
inline constexpr char booleanSequencer[] = "TaskModuleSceneMemory.booleanSequencerSceneMemory";
inline constexpr char booleanSequencerTag[] = "booleanSequencerSceneMemory";
inline constexpr char sceneSequencer[] = "TaskModuleSceneMemory.sceneSequencerSceneMemory";
inline constexpr char sceneSequencerTag[] = "sceneSequencerSceneMemory";
} // namespace scene_memory_names

using ColorSequencerSceneMemory
    = ActiveOnlySceneMemory<scene_memory_names::colorSequencer, scene_memory_names::colorSequencerTag>;
using ThresholdControlSceneMemory
    = ActiveOnlySceneMemory<scene_memory_names::thresholdControl, scene_memory_names::thresholdControlTag>;
using BooleanSequencerSceneMemory
    = ActiveOnlySceneMemory<scene_memory_names::booleanSequencer, scene_memory_names::booleanSequencerTag>;
using SceneSequencerSceneMemory
    = ActiveOnlySceneMemory<scene_memory_names::sceneSequencer, scene_memory_names::sceneSequencerTag>;

// "type" picks the variant; any other text, or none, gives the plain memory. Inside a module the
// module's kind decides instead (see TaskModuleScenesCodec).
using TaskModuleSceneMemory = std::variant<PlainTaskModuleSceneMemory, AutomaticLightControlSceneMemory,
    MotionSensorControlSceneMemory, ColorSequencerSceneMemory, ThresholdControlSceneMemory,
    BooleanSequencerSceneMemory, SceneSequencerSceneMemory>;

} // namespace dto

template <> struct dto::UnionTable<dto::TaskModuleSceneMemory>
{
    static constexpr std::string_view name = "TaskModuleSceneMemory";
    static constexpr std::string_view key = "type";
    static constexpr bool hasFallback = true;
    static constexpr std::array<std::string_view, 7> tags { "default", "automaticLightControlSceneMemory",
        "motionSensorControlSceneMemory", "colorSequencerSceneMemory", "thresholdControlSceneMemory",
        "booleanSequencerSceneMemory", "sceneSequencerSceneMemory" };
};
