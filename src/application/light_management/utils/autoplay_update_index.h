#pragma once

#include <QString>

namespace app {

// A step of an autoplay cursor over a list: one back, to the start, one on; both moves wrap around.
enum class AutoplayUpdateIndex { prev, zero, next };

// "AutoplayUpdateIndex.prev" and so on.
QString toText(AutoplayUpdateIndex step);

} // namespace app
