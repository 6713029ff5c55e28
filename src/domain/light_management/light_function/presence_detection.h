#pragma once

#include "domain/light_management/device_features/feature_set.h"
#include "domain/light_management/light_function/automatic_mode.h"
#include "domain/light_management/light_function/controlled_light_parameter.h"
#include "domain/light_management/light_function/light_function_type.h"
#include "domain/light_management/light_parameter/base_light.h"

#include <QHashFunctions>
#include <QString>

namespace domain {

// Hands the group to the controller's presence detection.
struct PresenceDetection
{
    static constexpr LightFunctionType type = LightFunctionType::motionSensorControl;
    static constexpr ControlledLightParameter controlledParameter = ControlledLightParameter::onoff;
    static FeatureSet requiredFeatures();

    bool active = false;
    // Seconds.
    int shutOffDelay = 0;
    AutomaticMode motionControlAutomaticMode = AutomaticMode::full;
    BaseLight baseLight = {};

    QString toString() const;

    friend bool operator==(const PresenceDetection&, const PresenceDetection&) = default;
    friend size_t qHash(const PresenceDetection& function, size_t seed);
};

size_t qHash(const PresenceDetection& function, size_t seed = 0);

} // namespace domain
