#pragma once

#include "domain/light_management/device_features/feature_set.h"

#include <QString>

namespace domain {

// What a push-button input does: nothing, switch its groups, switch and dim them, also tune their white, or
// call scenes.
enum class SwitchFunction { inactive, switchOnly, touchDim, colorTouchDim, scene };

QString toText(SwitchFunction value);

// Whether the function calls scenes (and so holds scene ids instead of group ids).
bool isSceneSwitchFunction(SwitchFunction function);
// What a group must support before a push-button of the function may drive it.
FeatureSet toRequiredFeatures(SwitchFunction function);

} // namespace domain
