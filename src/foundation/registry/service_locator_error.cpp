/*
 * Passes the message to std::runtime_error as UTF-8, the encoding toStdString() produces.
 */
#include "foundation/registry/service_locator_error.h"

namespace foundation {

ServiceLocatorError::ServiceLocatorError(Reason reason, const QString& message)
    : std::runtime_error(message.toStdString())
    , m_reason(reason)
{
}

} // namespace foundation
