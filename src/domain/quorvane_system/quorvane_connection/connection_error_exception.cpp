#include "domain/quorvane_system/quorvane_connection/connection_error_exception.h"

namespace domain {

ConnectionErrorException::ConnectionErrorException(ConnectionError error)
    : m_error(error)
    , m_message(QStringLiteral("ConnectionErrorException(%1)").arg(toText(error)).toUtf8())
{
}

} // namespace domain
