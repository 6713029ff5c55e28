#pragma once

#include "domain/om_solo_connection/om_solo_error.h"

#include <QByteArray>

#include <exception>

namespace domain {

// How the cloud account client reports a failure to its state holder.
class OmSoloException : public std::exception
{
public:
    explicit OmSoloException(OmSoloError error);

    OmSoloError error() const noexcept { return m_error; }
    const char* what() const noexcept override { return m_message.constData(); }

private:
    OmSoloError m_error;
    QByteArray m_message;
};

} // namespace domain
