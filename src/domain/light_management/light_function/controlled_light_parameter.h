#pragma once

#include <QString>

namespace domain {

// The quantity a light function drives.
enum class ControlledLightParameter {
    brightness,
    colorTemperature,
    onoff,
    invalid,
};

QString toText(ControlledLightParameter value);

} // namespace domain
