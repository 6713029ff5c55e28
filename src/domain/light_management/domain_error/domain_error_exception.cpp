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

bool isDomainError(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DomainErrorException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace domain
