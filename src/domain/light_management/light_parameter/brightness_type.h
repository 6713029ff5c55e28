#pragma once

#include <QString>

namespace domain {

// The scale in which brightness is shown; declaration order matters to code that compares positions.
enum class BrightnessType { dali, perceivedBrightness, lightOutput };

QString toText(BrightnessType type);

} // namespace domain
