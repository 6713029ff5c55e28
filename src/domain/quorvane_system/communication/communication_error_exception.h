#pragma once

#include "domain/quorvane_system/communication/communication_error.h"

#include <QByteArray>

#include <exception>

namespace domain {

// A controller exchange that failed in a way the communication monitor's vocabulary names.
class CommunicationErrorException : public std::exception
{
public:
    explicit CommunicationErrorException(CommunicationError error)
        : m_error(error)
        , m_message(toText(error).toUtf8())
    {
    }

    CommunicationError error() const noexcept { return m_error; }
    const char* what() const noexcept override { return m_message.constData(); }

private:
    CommunicationError m_error;
    QByteArray m_message;
};

} // namespace domain
