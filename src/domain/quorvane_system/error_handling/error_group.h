#pragma once

#include <QString>

namespace domain {

// Where a session error comes from.
enum class ErrorGroup {
    none,
    firmware,
    communication,
    connection,
    unknown,
};

QString toText(ErrorGroup group);

} // namespace domain
