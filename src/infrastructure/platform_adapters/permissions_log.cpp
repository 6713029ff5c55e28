#include "infrastructure/platform_adapters/permissions_log.h"

#include "misc/za_vorovo.h"

namespace infra {

void logPermissions(const QString& message, foundation::LogLevel level)
{
    foundation::ZaVorovo::instance().logData(message, level, QStringLiteral("permissions"));
}

} // namespace infra
