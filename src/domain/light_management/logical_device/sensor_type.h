#pragma once

#include "domain/light_management/device_features/feature_set.h"

#include <QString>

namespace domain {

// The kind of a sensor input; a sensor of unknown kind is never built.
enum class SensorType { motionSensor, lightSensor, unknown };

QString toText(SensorType value);

// The features of a sensor of the kind; none for `unknown`, which is never built.
FeatureSet toDeviceFeatures(SensorType type);

// The kind named by the controller's sensor type text, compared in lower case.
SensorType sensorTypeFromText(const QString& text);

} // namespace domain
