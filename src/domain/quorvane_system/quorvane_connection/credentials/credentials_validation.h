#pragma once

#include "domain/quorvane_system/quorvane_connection/credentials/input_error_reason.h"

#include <QString>

namespace domain {

class QuorvaneAddress;

// The check of the login form: one reason per field, `none` where the field is acceptable.
class CredentialsValidation
{
public:
    CredentialsValidation(const QuorvaneAddress& address, const QString& username, const QString& password);
    // Reasons found elsewhere: a refused address before the login, or the controller's answer.
    CredentialsValidation(
        InputErrorReason addressError, InputErrorReason usernameError, InputErrorReason passwordError);

    InputErrorReason addressError() const { return m_addressError; }
    InputErrorReason usernameError() const { return m_usernameError; }
    InputErrorReason passwordError() const { return m_passwordError; }
    // The login may go ahead.
    bool isValid() const;

    QString toString() const;

    friend bool operator==(const CredentialsValidation&, const CredentialsValidation&) = default;

private:
    InputErrorReason m_addressError;
    InputErrorReason m_usernameError;
    InputErrorReason m_passwordError;
};

} // namespace domain
