#pragma once

#include <QString>

namespace domain {

// The presence control of a group in a scene: fully automatic, semi-automatic, off, or none configured.
enum class MotionControlSetting { full, semi, off, none };

QString toText(MotionControlSetting setting);

} // namespace domain
