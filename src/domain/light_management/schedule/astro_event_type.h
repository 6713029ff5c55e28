#pragma once

#include <QString>

namespace domain {

// Which sun event an astronomical schedule event follows.
enum class AstroEventType {
    sunrise,
    sunset,
};

QString toText(AstroEventType type);

} // namespace domain
