/*
 * Holds the tuning values that AutomaticLightControl nests as its required specificParameters.
 * Every key is required, in contrast to the general parameters, so no start value below stands in
 * for a missing one. A new member needs an entry in fields() as well, or it would be lost when a
 * module is read and written back.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/dynamic_light_control.h"
#include "infrastructure/rest_api/dto/task_modules/value.h"

namespace dto {

// The controller's tuning of the automatic light control; carried unchanged.
struct AutomaticLightControlSpecificParameters
{
    MinMaxValue speedUp {};
    MinMaxValue speedDown {};
    // The slow and the fast window each come as a pair, the window itself and its step.
    MinMaxValue slowWindow {};
    MinMaxValue slowWindowStep {};
    MinMaxValue fastWindow {};
    MinMaxValue fastWindowStep {};
    MinMaxActiveValue dogleg {};
    DynamicLightControl dynamicLightControl {};

    static constexpr std::string_view recordName = "AutomaticLightControlSpecificParameters";
    static auto fields()
    {
        using R = AutomaticLightControlSpecificParameters;
        return std::tuple {
            required("speedUp", &R::speedUp),
            required("speedDown", &R::speedDown),
            required("slowWindow", &R::slowWindow),
            required("slowWindowStep", &R::slowWindowStep),
            required("fastWindow", &R::fastWindow),
            required("fastWindowStep", &R::fastWindowStep),
            required("dogleg", &R::dogleg),
            required("dynamicLightControl", &R::dynamicLightControl),
        };
    }
};

} // namespace dto
