#include "domain/light_management/device_interface/mac.h"

#include <QRegularExpression>

namespace domain {

MAC::MAC(const QString& text)
    : m_text(text.toUpper())
{
    if (isMacValid(text) != MacErrorReason::none)
        throw MacValidationError();
}

MAC::MAC(const QString& text, Trusted)
    : m_text(text)
{
}

MAC MAC::withoutValidation(const QString& text, bool isUpperCase)
{
    return MAC(isUpperCase ? text : text.toUpper(), Trusted {});
}

MacErrorReason MAC::isMacValid(const QString& text)
{
    static const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-fA-F]{2}(:[0-9a-fA-F]{2}){5}")));
    if (text.isEmpty())
        return MacErrorReason::empty;
    return pattern.match(text).hasMatch() ? MacErrorReason::none : MacErrorReason::invalid;
}

} // namespace domain
