#include "domain/quorvane_system/quorvane_connection/credentials/credentials_validation.h"

#include "domain/quorvane_system/quorvane_connection/credentials/ip.h"
#include "domain/quorvane_system/quorvane_connection/credentials/password.h"
#include "domain/quorvane_system/quorvane_connection/credentials/username.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_address.h"

namespace domain {

CredentialsValidation::CredentialsValidation(
    const QuorvaneAddress& address, const QString& username, const QString& password)
    : m_addressError(IP::isIPValid(address.ip().text()))
    , m_usernameError(Username::isValid(username))
    , m_passwordError(Password::isValid(password))
{
}

bool CredentialsValidation::isValid() const
{
    return m_addressError == InputErrorReason::none && m_usernameError == InputErrorReason::none
        && m_passwordError == InputErrorReason::none;
}

QString CredentialsValidation::toString() const
{
    return QStringLiteral("CredentialsValidation(addressError: %1, usernameError: %2, passwordError: %3)")
        .arg(toText(m_addressError), toText(m_usernameError), toText(m_passwordError));
}

} // namespace domain
