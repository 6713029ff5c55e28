#pragma once

#include <QString>

namespace domain {

// The outcome of a name check; `initial` is the starting value of the name dialogs.
enum class NameValidity {
    initial,
    allowed,
    empty,
    forbiddenCharacters,
    tooLong,
    nameAlreadyExists,
};

QString toText(NameValidity validity);

} // namespace domain
