#include "domain/quorvane_system/quorvane_connection/credentials/credentials_validation.h"

#include "domain/quorvane_system/quorvane_connection/credentials/ip.h"
#include "domain/quorvane_system/quorvane_connection/credentials/password.h"
#include "domain/quorvane_system/quorvane_connection/credentials/username.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_address.h"
#include "foundation/text/text_form.h"

namespace domain {

CredentialsValidation::CredentialsValidation(
    const QuorvaneAddress& address, const QString& username, const QString& password)
    : m_addressError(IP::isIPValid(address.ip().text()))
    , m_usernameError(Username::isValid(username))
    , m_passwordError(Password::isValid(password))
{
}

CredentialsValidation::CredentialsValidation(
    InputErrorReason addressError, InputErrorReason usernameError, InputErrorReason passwordError)
    : m_addressError(addressError)
    , m_usernameError(usernameError)
    , m_passwordError(passwordError)
{
}

bool CredentialsValidation::isValid() const
{
    return m_addressError == InputErrorReason::none && m_usernameError == InputErrorReason::none
        && m_passwordError == InputErrorReason::none;
}

QString CredentialsValidation::toString() const
{
    return foundation::TextForm(QStringLiteral("CredentialsValidation"))
        .field(QStringLiteral("addressError"), m_addressError)
        .field(QStringLiteral("usernameError"), m_usernameError)
        .field(QStringLiteral("passwordError"), m_passwordError)
        .toString();
}

} // namespace domain
