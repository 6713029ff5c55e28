/*
 * Checks a typed IPv4 address and rewrites it without leading zeros. The validating constructor
 * runs the check first, because the rewriting relies on four decimal parts; the
 * withoutValidation() factories go past both steps.
 */
#include "domain/quorvane_system/quorvane_connection/credentials/ip.h"

#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"

#include <QRegularExpression>
#include <QStringList>

namespace domain {
namespace {

// Each part is 0 to 255 in at most three digits, so "256" fails. Anchoring makes the whole text
// count: a trailing space is refused.
const QRegularExpression& ipPattern()
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\."
                       "(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)")));
    return pattern;
}

// toInt() reads base 10, so "010" becomes 10 and "000" becomes 0.
QString canonical(const QString& validText)
{
    QStringList parts = validText.split(u'.');
    for (QString& part : parts)
        part = QString::number(part.toInt());
    return parts.join(u'.');
}

} // namespace

IP::IP(const QString& text)
{
    if (const InputErrorReason reason = isIPValid(text); reason != InputErrorReason::none)
        throw InputError({ .ipError = reason });
    m_text = canonical(text);
}

IP IP::withoutValidation()
{
    return IP();
}

IP IP::withoutValidation(const QString& text)
{
    IP trusted;
    trusted.m_text = text;
    return trusted;
}

InputErrorReason IP::isIPValid(const QString& text)
{
    if (text.isEmpty())
        return InputErrorReason::empty;
    if (!ipPattern().match(text).hasMatch())
        return InputErrorReason::invalid;
    return InputErrorReason::none;
}

} // namespace domain
