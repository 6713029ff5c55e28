#pragma once

#include <QString>

namespace domain {

// How far a controller's initial configuration has got.
enum class ConfigStep {
    unknown,
    configFinished,
};

QString toText(ConfigStep step);

} // namespace domain
