/*
 * Bundles the regulation settings that AutomaticLightControl holds as its required
 * generalParameters. Most settings are themselves required, but switchMode and
 * temporaryNominalValue are defaulted, so an object without these two keys still reads.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/switch_mode.h"
#include "infrastructure/rest_api/dto/task_modules/value.h"

namespace dto {

// How the automatic light control regulates: levels, delay and thresholds.
struct AutomaticLightControlGeneralParameters
{
    MinMaxValue onLevel {};
    qint64 shutOffDelay = 0;
    bool sensorOrientedSpeed = false;
    MinMaxValue nominalValue {};
    MinMaxValue turnOffThreshold {};
    // With the key absent, the module counts as switching both ways.
    SwitchMode switchMode = SwitchMode::switchBoth;
    // Unlike the plain MinMaxValue settings around it, this one uses the type MinMaxActiveValue.
    MinMaxActiveValue temporaryNominalValue {};

    static constexpr std::string_view recordName = "AutomaticLightControlGeneralParameters";
    static auto fields()
    {
        using R = AutomaticLightControlGeneralParameters;
        return std::tuple {
            required("onLevel", &R::onLevel),
            required("shutOffDelay", &R::shutOffDelay),
            required("sensorOrientedSpeed", &R::sensorOrientedSpeed),
            required("nominalValue", &R::nominalValue),
            required("turnOffThreshold", &R::turnOffThreshold),
            defaulted("switchMode", &R::switchMode),
            defaulted("temporaryNominalValue", &R::temporaryNominalValue),
        };
    }
};

} // namespace dto
