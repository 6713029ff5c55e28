#include "foundation/streams/listener_guard.h"

#include "foundation/async/exception_text.h"
#include "misc/za_vorovo.h"

namespace foundation::detail {

void logListenerFailure()
{
    ZaVorovo::instance().logData(
        QStringLiteral("A stream listener failed: %1").arg(currentExceptionText()), LogLevel::exception);
}

void logUnhandledStreamError(const std::exception_ptr& error)
{
    ZaVorovo::instance().logData(
        QStringLiteral("Unhandled stream error: %1").arg(exceptionText(error)), LogLevel::exception);
}

} // namespace foundation::detail
