#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"

#include <QStringList>

namespace domain {
namespace {

QString reasonText(const std::optional<InputErrorReason>& reason)
{
    return reason ? toText(*reason) : QStringLiteral("null");
}

} // namespace

InputError::InputError(Reasons reasons)
    : m_reasons(reasons)
    , m_message(toString().toUtf8())
{
}

QString InputError::toString() const
{
    return QStringLiteral("InputError(ipError: %1, hostnameError: %2, usernameError: %3, passwordError: %4)")
        .arg(reasonText(m_reasons.ipError), reasonText(m_reasons.hostnameError),
            reasonText(m_reasons.usernameError), reasonText(m_reasons.passwordError));
}

} // namespace domain
