#pragma once

#include <QString>

namespace domain {

// How bad a session error is; `none` means the session is fine.
enum class ErrorLevel {
    none,
    warning,
    critical,
};

QString toText(ErrorLevel level);

} // namespace domain
