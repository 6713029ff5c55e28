#include "foundation/streams/listener_guard.h"

#include "foundation/async/exception_text.h"
#include "misc/logger.h"

namespace foundation::detail {

void logListenerFailure()
{
    log(QStringLiteral("A stream listener failed: %1").arg(currentExceptionText()), LogLevel::exception);
}

void logUnhandledStreamError(const std::exception_ptr& error)
{
    log(QStringLiteral("Unhandled stream error: %1").arg(exceptionText(error)), LogLevel::exception);
}

} // namespace foundation::detail
