/*
 * Holds the switching settings of a presence control. The delay must be sent, whereas a missing
 * switch mode is read as switchBoth, so such a control switches both ways.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/switch_mode.h"

namespace dto {

struct MotionSensorControlGeneralParameters
{
    qint64 shutOffDelay = 0; // seconds
    SwitchMode switchMode = SwitchMode::switchBoth;

    static constexpr std::string_view recordName = "MotionSensorControlGeneralParameters";
    static auto fields()
    {
        using R = MotionSensorControlGeneralParameters;
        return std::tuple { required("shutOffDelay", &R::shutOffDelay),
            defaulted("switchMode", &R::switchMode) };
    }
};

} // namespace dto
