#pragma once

#include "domain/quorvane_system/communication/communication_error.h"
#include "domain/quorvane_system/error_handling/error_group.h"
#include "domain/quorvane_system/error_handling/error_level.h"

#include <optional>

namespace domain {

// One event of the session-health chain: a communication error of the controller exchange, or a lost
// network connection (group `connection`, without a communication error).
class SessionError
{
public:
    SessionError(
        ErrorLevel level, ErrorGroup group, std::optional<CommunicationError> communicationError = {});

    // The error that the connection adapter makes of a communication error: level `none` for `none`,
    // `warning` for `foreignConfiguration`, `critical` for every other; group `communication`.
    static SessionError fromCommunicationError(CommunicationError error);

    ErrorLevel level() const { return m_level; }
    ErrorGroup group() const { return m_group; }
    std::optional<CommunicationError> communicationError() const { return m_communicationError; }

    QString toString() const;

    friend bool operator==(const SessionError&, const SessionError&) = default;

private:
    ErrorLevel m_level;
    ErrorGroup m_group;
    std::optional<CommunicationError> m_communicationError;
};

} // namespace domain
