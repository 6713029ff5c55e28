#include "domain/light_management/domain_error/domain_error_exception.h"

namespace domain {

DomainErrorException::DomainErrorException(DomainError error)
    : m_error(error)
    , m_message(QStringLiteral("DomainErrorException(%1)").arg(toText(error)).toUtf8())
{
}

DomainErrorException::DomainErrorException(DomainError error, const QString& message)
    : m_error(error)
    , m_message(message.toUtf8())
{
}

} // namespace domain
