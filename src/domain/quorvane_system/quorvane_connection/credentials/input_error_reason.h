#pragma once

#include <QString>

namespace domain {

// Why a typed login value is not acceptable; `wrong` comes from the login itself, `none` means acceptable.
enum class InputErrorReason {
    tooShort,
    tooLong,
    empty,
    invalid,
    wrong,
    none,
};

QString toText(InputErrorReason reason);

} // namespace domain
