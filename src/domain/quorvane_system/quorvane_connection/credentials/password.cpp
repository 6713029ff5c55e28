/*
 * Judges a password by its length alone, counted in UTF-16 units as QString does.
 */
#include "domain/quorvane_system/quorvane_connection/credentials/password.h"

#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"

namespace domain {

// A throw from the constructor leaves no object behind, so a refused text never becomes a
// Password.
Password::Password(const QString& text)
    : m_text(text)
{
    if (const InputErrorReason reason = isValid(text); reason != InputErrorReason::none)
        throw InputError({ .passwordError = reason });
}

InputErrorReason Password::isValid(const QString& text)
{
    // Tested before the minimum, or an empty text would be reported as tooShort.
    if (text.isEmpty())
        return InputErrorReason::empty;
    if (text.size() < minimumLength)
        return InputErrorReason::tooShort;
    if (text.size() > maximumLength)
        return InputErrorReason::tooLong;
    return InputErrorReason::none;
}

} // namespace domain
