#pragma once

#include "domain/light_management/domain_error/domain_error.h"

#include <QByteArray>
#include <QString>

#include <exception>

namespace domain {

// How every controller-backed operation reports a failure to the state holders.
class DomainErrorException : public std::exception
{
public:
    explicit DomainErrorException(DomainError error);
    // A failure that tells what went wrong in words of its own.
    DomainErrorException(DomainError error, const QString& message);

    DomainError error() const noexcept { return m_error; }
    const char* what() const noexcept override { return m_message.constData(); }

    friend bool operator==(const DomainErrorException& a, const DomainErrorException& b) noexcept
    {
        return a.m_error == b.m_error;
    }

private:
    DomainError m_error;
    QByteArray m_message;
};

// Whether `error` holds a DomainErrorException.
bool isDomainError(const std::exception_ptr& error);

} // namespace domain
