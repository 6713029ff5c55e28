#pragma once

#include "domain/light_management/device_features/feature_set.h"
#include "domain/light_management/light_function/controlled_light_parameter.h"
#include "domain/light_management/light_function/light_function_type.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// Switches the group on or off.
struct OnOffFunction
{
    static constexpr LightFunctionType type = LightFunctionType::onOff;
    static constexpr ControlledLightParameter controlledParameter = ControlledLightParameter::onoff;
    static FeatureSet requiredFeatures();

    bool on;

    QString toString() const;

    friend bool operator==(const OnOffFunction&, const OnOffFunction&) = default;
    friend size_t qHash(const OnOffFunction& function, size_t seed);
};

size_t qHash(const OnOffFunction& function, size_t seed = 0);

} // namespace domain
