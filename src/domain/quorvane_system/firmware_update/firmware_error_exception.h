#pragma once

#include "domain/quorvane_system/firmware_update/firmware_error.h"

#include <QByteArray>

#include <exception>

namespace domain {

class FirmwareErrorException : public std::exception
{
public:
    explicit FirmwareErrorException(FirmwareError error);

    FirmwareError error() const noexcept { return m_error; }
    const char* what() const noexcept override { return m_message.constData(); }

private:
    FirmwareError m_error;
    QByteArray m_message;
};

} // namespace domain
