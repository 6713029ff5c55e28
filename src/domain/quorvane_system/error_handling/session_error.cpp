#include "domain/quorvane_system/error_handling/session_error.h"

#include "foundation/text/text_form.h"

namespace domain {
namespace {

ErrorLevel levelOf(CommunicationError error)
{
    switch (error) {
    case CommunicationError::none:
        return ErrorLevel::none;
    case CommunicationError::foreignConfiguration:
        return ErrorLevel::warning;
    default:
        return ErrorLevel::critical;
    }
}

} // namespace

SessionError::SessionError(
    ErrorLevel level, ErrorGroup group, std::optional<CommunicationError> communicationError)
    : m_level(level)
    , m_group(group)
    , m_communicationError(communicationError)
{
}

SessionError SessionError::fromCommunicationError(CommunicationError error)
{
    return SessionError(levelOf(error), ErrorGroup::communication, error);
}

QString SessionError::toString() const
{
    return foundation::TextForm(QStringLiteral("SessionError"))
        .field(QStringLiteral("level"), m_level)
        .field(QStringLiteral("group"), m_group)
        .field(QStringLiteral("communicationError"), m_communicationError)
        .toString();
}

} // namespace domain
