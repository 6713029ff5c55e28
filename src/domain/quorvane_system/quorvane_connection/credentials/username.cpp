/*
 * Accepts a user name by length and letters, and reports the first rule that is broken.
 */
#include "domain/quorvane_system/quorvane_connection/credentials/username.h"

#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"

#include <QRegularExpression>

namespace domain {

Username::Username(const QString& text)
    : m_text(text)
{
    if (const InputErrorReason reason = isValid(text); reason != InputErrorReason::none)
        throw InputError({ .usernameError = reason });
}

InputErrorReason Username::isValid(const QString& text)
{
    // Anchored, so one capital, digit or space anywhere refuses the name; built once, at the first
    // call.
    static const QRegularExpression lowerCaseLetters(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-z]+")));
    if (text.isEmpty())
        return InputErrorReason::empty;
    // Length comes before letters: sixteen digits give tooLong, three digits give invalid.
    if (text.size() > maximumLength)
        return InputErrorReason::tooLong;
    if (!lowerCaseLetters.match(text).hasMatch())
        return InputErrorReason::invalid;
    return InputErrorReason::none;
}

} // namespace domain
