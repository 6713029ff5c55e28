#pragma once

#include <QString>

namespace domain {

// What a light function does. Types compare by declaration order, in which a group's functions are shown:
// automatic functions first.
enum class LightFunctionType {
    motionSensorControl,
    automaticLightControl,
    automaticColorControl,
    lightLevel,
    onOff,
    color,
    invalidFunction,
};

QString toText(LightFunctionType value);

} // namespace domain
