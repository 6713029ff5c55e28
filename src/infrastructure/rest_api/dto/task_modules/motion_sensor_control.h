/*
 * Holds the state and settings of a presence control. The input path leads to the sensor group
 * through inputSensorGroupId(), the outputs are the groups being switched, and generalParameters
 * sets how that happens. fields() puts the keys of this kind between the leading and trailing ones
 * shared with other task modules.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/link.h"
#include "infrastructure/rest_api/dto/task_modules/motion_sensor_control_general_parameters.h"
#include "infrastructure/rest_api/dto/task_modules/output.h"
#include "infrastructure/rest_api/dto/task_modules/process_input.h"
#include "infrastructure/rest_api/dto/task_modules/quorvane_base_light.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_fields.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_scene.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_type.h"

#include <QList>
#include <QString>

#include <optional>

namespace dto {

// The presence control fed by a motion sensor group (the input), switching its output groups.
struct MotionSensorControl
{
    bool active = false;
    QString id {};
    QString name {};
    TaskModuleType type = TaskModuleType::motionsensorcontrol;
    bool isLinkable = false;
    bool motionDetected = false;
    bool isMotionControlSwitchedOn = false;
    // Required as a whole, and its shutOffDelay is required too; only the switch mode inside may
    // be missing.
    MotionSensorControlGeneralParameters generalParameters {};
    QString input {};
    QString url {};
    QList<TaskModuleScene> scenes {};
    // Empty means that there is no base light at all. That differs from a base light with level 0,
    // which is present but switched off.
    std::optional<QuorvaneBaseLight> baseLight {};
    std::optional<qint64> outputCount {};
    std::optional<QList<Output>> outputs {};
    qint64 linksCount = 0;
    QList<Link> links {};

    // The plain string becomes a set optional in this call, so the result depends only on the
    // path: "rest/devices/controls/sensors/groups/12" gives "12", while a switch path lacks the
    // prefix and gives nothing.
    std::optional<QString> inputSensorGroupId() const { return processInput(input, sensorGroupInputPrefix); }

    static constexpr std::string_view recordName = "TaskModule.motionsensorcontrol";
    static auto fields()
    {
        using R = MotionSensorControl;
        return std::tuple_cat(taskModuleLeadingFields<R>(),
            std::tuple {
                required("isLinkable", &R::isLinkable),
                required("motionDetected", &R::motionDetected),
                required("isMotionControlSwitchedOn", &R::isMotionControlSwitchedOn),
                required("generalParameters", &R::generalParameters),
                defaulted("input", &R::input),
                defaulted("url", &R::url),
                defaulted("scenes", &R::scenes)
                    .codec<TaskModuleScenesCodec<MotionSensorControlSceneMemory>>(),
                nullable("baseLight", &R::baseLight).whenSet(),
            },
            taskModuleTrailingFields<R>());
    }
};

} // namespace dto
