#pragma once

#include "domain/light_management/device_features/feature_set.h"
#include "domain/light_management/light_function/controlled_light_parameter.h"
#include "domain/light_management/light_function/light_function_type.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// Sets the group to a fixed colour temperature.
struct FixedColorTemperature
{
    static constexpr LightFunctionType type = LightFunctionType::color;
    static constexpr ControlledLightParameter controlledParameter
        = ControlledLightParameter::colorTemperature;
    static FeatureSet requiredFeatures();

    // Kelvin.
    int colorTemperature = 0;
    int hue = 0;
    int saturation = 0;

    QString toString() const;

    friend bool operator==(const FixedColorTemperature&, const FixedColorTemperature&) = default;
    friend size_t qHash(const FixedColorTemperature& function, size_t seed);
};

size_t qHash(const FixedColorTemperature& function, size_t seed = 0);

} // namespace domain
