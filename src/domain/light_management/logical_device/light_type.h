#pragma once

#include "domain/light_management/device_features/feature_set.h"

#include <QString>

namespace domain {

// The kind of a light output; it fixes the light's features.
enum class LightType { onOffLight, dimmableLight, tunableWhiteLight, emergencyLight, unknownLight };

QString toText(LightType value);

// The features every light of the kind has.
FeatureSet toDeviceFeatures(LightType type);

// The kind named by the controller's light type text; anything unknown is `unknownLight`.
LightType lightTypeFromText(const QString& text);

} // namespace domain
