#include "foundation/async/fire_and_forget.h"

#include "misc/logger.h"

namespace foundation::detail {

void logDetachedFailure(const QString& what, const QString& error)
{
    const auto message = what.isEmpty() ? QStringLiteral("A detached task failed: %1").arg(error)
                                        : QStringLiteral("%1 failed: %2").arg(what, error);
    log(message, LogLevel::exception);
}

} // namespace foundation::detail
