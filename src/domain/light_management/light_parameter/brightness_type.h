#pragma once

#include <QString>

namespace domain {

// The scale in which brightness is shown; declaration order matters to code that compares positions.
enum class BrightnessType { dali, perceivedBrightness, lightOutput };

QString toText(BrightnessType type);

// The text a type is stored under: "DALI", "perceivedBrightness", "lightOutput".
QString typeString(BrightnessType type);
// The type stored under `text`; perceivedBrightness for any text that names none.
BrightnessType brightnessTypeByTypeString(const QString& text);

} // namespace domain
