#pragma once

#include "domain/light_management/domain_error/domain_error_exception.h"

#include <QByteArray>
#include <QString>

namespace domain {

// A password change without the old password deleted the user and could not create it again: the
// account is gone from the controller and has to be created anew.
class UserRecreationFailedException : public DomainErrorException
{
public:
    UserRecreationFailedException(DomainError error, const QString& username)
        : DomainErrorException(error)
        , m_username(username)
        , m_message(
              QStringLiteral("The user %1 was deleted and could not be created again; it no longer exists.")
                  .arg(username)
                  .toUtf8())
    {
    }

    const QString& username() const noexcept { return m_username; }
    const char* what() const noexcept override { return m_message.constData(); }

private:
    QString m_username;
    QByteArray m_message;
};

} // namespace domain
