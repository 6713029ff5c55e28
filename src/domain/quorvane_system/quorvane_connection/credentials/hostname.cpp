#include "domain/quorvane_system/quorvane_connection/credentials/hostname.h"

#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"

#include <QRegularExpression>

namespace domain {

Hostname::Hostname(const QString& text)
    : m_text(text)
{
    if (const InputErrorReason reason = isHostnameValid(text); reason != InputErrorReason::none)
        throw InputError({ .hostnameError = reason });
}

InputErrorReason Hostname::isHostnameValid(const QString& text)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("(?=.{1,255}$)[0-9A-Za-z](?:(?:[0-9A-Za-z]|-){0,61}[0-9A-Za-z])?"
                       "(?:\\.[0-9A-Za-z](?:(?:[0-9A-Za-z]|-){0,61}[0-9A-Za-z])?)*\\.?")));
    if (text.isEmpty())
        return InputErrorReason::empty;
    if (!pattern.match(text).hasMatch())
        return InputErrorReason::invalid;
    return InputErrorReason::none;
}

} // namespace domain
