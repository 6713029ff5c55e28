#pragma once

#include <QString>

namespace domain {

// How presence detection switches the lights: fully or semi-automatically.
enum class AutomaticMode {
    full,
    half,
};

QString toText(AutomaticMode value);

} // namespace domain
