#pragma once

#include <QString>

namespace domain {

// The last presence reading of a motion sensor.
enum class MotionDetection { noMotionDetected, motionDetected };

QString toText(MotionDetection value);

} // namespace domain
