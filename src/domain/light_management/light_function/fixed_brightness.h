#pragma once

#include "domain/light_management/device_features/feature_set.h"
#include "domain/light_management/light_function/controlled_light_parameter.h"
#include "domain/light_management/light_function/light_function_type.h"
#include "domain/light_management/light_parameter/brightness.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// Sets the group to a fixed brightness.
struct FixedBrightness
{
    static constexpr LightFunctionType type = LightFunctionType::lightLevel;
    static constexpr ControlledLightParameter controlledParameter = ControlledLightParameter::brightness;
    static FeatureSet requiredFeatures();

    Brightness brightness;

    QString toString() const;

    friend bool operator==(const FixedBrightness&, const FixedBrightness&) = default;
    friend size_t qHash(const FixedBrightness& function, size_t seed);
};

size_t qHash(const FixedBrightness& function, size_t seed = 0);

} // namespace domain
