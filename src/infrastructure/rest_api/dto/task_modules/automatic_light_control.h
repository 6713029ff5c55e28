/*
 * Models a brightness-control task module as one flat record. Its field table joins three parts:
 * leading fields shared with other task modules, the fields of this kind, and shared trailing
 * fields. The input is kept as raw text, and inputSensorGroupId() extracts the sensor group from
 * it on demand, so nothing has to be kept in step when input changes.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/automatic_light_control_general_parameters.h"
#include "infrastructure/rest_api/dto/task_modules/automatic_light_control_specific_parameters.h"
#include "infrastructure/rest_api/dto/task_modules/link.h"
#include "infrastructure/rest_api/dto/task_modules/output.h"
#include "infrastructure/rest_api/dto/task_modules/output_level_ratio.h"
#include "infrastructure/rest_api/dto/task_modules/process_input.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_fields.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_scene.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_type.h"

#include <QList>
#include <QString>

#include <optional>

namespace dto {

// The brightness control that follows a light sensor group (the input) for its output groups.
struct AutomaticLightControl
{
    bool active = false;
    QString id {};
    QString name {};
    TaskModuleType type = TaskModuleType::automaticlightcontrol;
    bool isLinkable = false;
    std::optional<QString> input {};
    bool tooBright = false;
    AutomaticLightControlGeneralParameters generalParameters {};
    AutomaticLightControlSpecificParameters specificParameters {};
    qint64 sceneCount = 0;
    // The list has the same element type in other task modules; the codec in fields() selects
    // AutomaticLightControlSceneMemory as the scene memory for this kind.
    QList<TaskModuleScene> scenes {};
    QList<OutputLevelRatio> outputLevelRatio {};
    QString url {};
    std::optional<qint64> inputMeasureValue {};
    std::optional<qint64> outputCount {};
    // No value is distinct from an empty list, so test the optional before looping.
    std::optional<QList<Output>> outputs {};
    qint64 linksCount = 0;
    QList<Link> links {};

    // Computed at each call from input and the sensor group prefix; the result is optional, so
    // callers must handle the case without an id.
    std::optional<QString> inputSensorGroupId() const { return processInput(input, sensorGroupInputPrefix); }

    static constexpr std::string_view recordName = "TaskModule.automaticlightcontrol";
    static auto fields()
    {
        using R = AutomaticLightControl;
        // The middle tuple leaves out active, id, name, type, the outputs and the links. The
        // shared helpers receive only the record type R, so these members must keep the names the
        // helpers use.
        return std::tuple_cat(taskModuleLeadingFields<R>(),
            std::tuple {
                required("isLinkable", &R::isLinkable),
                nullable("input", &R::input),
                required("tooBright", &R::tooBright),
                required("generalParameters", &R::generalParameters),
                required("specificParameters", &R::specificParameters),
                required("sceneCount", &R::sceneCount),
                defaulted("scenes", &R::scenes)
                    .codec<TaskModuleScenesCodec<AutomaticLightControlSceneMemory>>(),
                defaulted("outputLevelRatio", &R::outputLevelRatio),
                defaulted("url", &R::url),
                nullable("inputMeasureValue", &R::inputMeasureValue),
            },
            taskModuleTrailingFields<R>());
    }
};

} // namespace dto
