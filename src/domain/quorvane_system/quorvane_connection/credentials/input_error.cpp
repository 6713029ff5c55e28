/*
 * Keeps the refusal reasons and builds the exception's text from them once, at construction.
 */
#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"

#include "foundation/text/text_form.h"

namespace domain {
// The message is made by toString(), which already reads m_reasons here, so that member has to be
// initialized first.
InputError::InputError(Reasons reasons)
    : m_reasons(reasons)
    , m_message(toString().toUtf8())
{
}

QString InputError::toString() const
{
    return foundation::TextForm(QStringLiteral("InputError"))
        .field(QStringLiteral("ipError"), m_reasons.ipError)
        .field(QStringLiteral("hostnameError"), m_reasons.hostnameError)
        .field(QStringLiteral("usernameError"), m_reasons.usernameError)
        .field(QStringLiteral("passwordError"), m_reasons.passwordError)
        .toString();
}

} // namespace domain
