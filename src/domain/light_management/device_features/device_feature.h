#pragma once

#include <QString>

namespace domain {

// One thing a device can do.
enum class DeviceFeature { onoff, dimmable, wwcw, emergency, motionSensing, lightSensing };

QString toText(DeviceFeature feature);

} // namespace domain
