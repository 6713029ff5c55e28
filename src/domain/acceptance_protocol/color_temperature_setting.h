#pragma once

#include <QString>

namespace domain {

// The colour temperature of a group in a scene: the group's colour sequence, a fixed value, or none.
enum class ColorTemperatureSetting { curve, value, none };

QString toText(ColorTemperatureSetting setting);

} // namespace domain
