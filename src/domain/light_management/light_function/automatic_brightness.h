#pragma once

#include "domain/light_management/device_features/feature_set.h"
#include "domain/light_management/light_function/controlled_light_parameter.h"
#include "domain/light_management/light_function/light_function_type.h"
#include "domain/light_management/light_parameter/brightness.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// Hands the group's brightness to the controller's daylight-dependent control.
struct AutomaticBrightness
{
    static constexpr LightFunctionType type = LightFunctionType::automaticLightControl;
    static constexpr ControlledLightParameter controlledParameter = ControlledLightParameter::brightness;
    static FeatureSet requiredFeatures();

    // The set point of the daylight-dependent control.
    int nominalValue = 0;
    // The on level.
    Brightness brightness;
    // Seconds.
    int shutOffDelay = 0;

    QString toString() const;

    friend bool operator==(const AutomaticBrightness&, const AutomaticBrightness&) = default;
    friend size_t qHash(const AutomaticBrightness& function, size_t seed);
};

size_t qHash(const AutomaticBrightness& function, size_t seed = 0);

} // namespace domain
