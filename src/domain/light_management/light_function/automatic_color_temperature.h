/*
 * Describes the automatic colour temperature function as a value without settings. Its type, the
 * parameter it drives and the features it needs belong to the struct itself, so they can be read
 * without an instance.
 */
#pragma once

#include "domain/light_management/device_features/feature_set.h"
#include "domain/light_management/light_function/controlled_light_parameter.h"
#include "domain/light_management/light_function/light_function_type.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// Hands the group's colour temperature to the controller's automatic colour control.
struct AutomaticColorTemperature
{
    static constexpr LightFunctionType type = LightFunctionType::automaticColorControl;
    static constexpr ControlledLightParameter controlledParameter
        = ControlledLightParameter::colorTemperature;
    static FeatureSet requiredFeatures();

    QString toString() const;

    // With no data members, any two instances are equal.
    friend bool operator==(const AutomaticColorTemperature&, const AutomaticColorTemperature&) = default;
    friend size_t qHash(const AutomaticColorTemperature& function, size_t seed);
};

// The default seed stands here because a friend declaration that is not a definition may not carry
// one.
size_t qHash(const AutomaticColorTemperature& function, size_t seed = 0);

} // namespace domain
