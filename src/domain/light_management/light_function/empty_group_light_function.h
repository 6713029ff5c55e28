#pragma once

#include "domain/light_management/device_features/feature_set.h"
#include "domain/light_management/light_function/controlled_light_parameter.h"
#include "domain/light_management/light_function/light_function_type.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// The placeholder of a group without light functions; it needs no feature, so every group supports it.
struct EmptyGroupLightFunction
{
    static constexpr LightFunctionType type = LightFunctionType::invalidFunction;
    static constexpr ControlledLightParameter controlledParameter = ControlledLightParameter::invalid;
    static FeatureSet requiredFeatures();

    static EmptyGroupLightFunction getDummyFunction() { return {}; }

    QString toString() const;

    friend bool operator==(const EmptyGroupLightFunction&, const EmptyGroupLightFunction&) = default;
    friend size_t qHash(const EmptyGroupLightFunction& function, size_t seed);
};

size_t qHash(const EmptyGroupLightFunction& function, size_t seed = 0);

} // namespace domain
