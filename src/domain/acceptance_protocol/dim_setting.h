#pragma once

#include <QString>

namespace domain {

// The brightness of a group in a scene: constant-light control, a fixed value, off, or none configured.
enum class DimSetting { automatic, fixedValue, off, none };

QString toText(DimSetting setting);

} // namespace domain
