#pragma once

#include "domain/quorvane_system/quorvane_connection/connection_error.h"

#include <QByteArray>

#include <exception>

namespace domain {

// A failed login request or password change.
class ConnectionErrorException : public std::exception
{
public:
    explicit ConnectionErrorException(ConnectionError error);

    ConnectionError error() const noexcept { return m_error; }
    const char* what() const noexcept override { return m_message.constData(); }

private:
    ConnectionError m_error;
    QByteArray m_message;
};

} // namespace domain
