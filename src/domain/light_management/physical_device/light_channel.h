#pragma once

#include <QString>

namespace domain {

// The two channels of a tunable-white luminaire.
enum class LightChannel { coldWhite, warmWhite };

QString toText(LightChannel value);

} // namespace domain
