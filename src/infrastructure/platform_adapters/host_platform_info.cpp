#include "infrastructure/platform_adapters/host_platform_info.h"

#include <QTimeZone>

namespace infra {

bool HostPlatformInfo::isDesktop() const
{
    return true;
}

bool HostPlatformInfo::takesTouchGestures() const
{
    return false;
}

QString HostPlatformInfo::appVersion()
{
    return QStringLiteral(QUORVANE_APP_VERSION);
}

QString HostPlatformInfo::appBuildnumber()
{
    return QStringLiteral(QUORVANE_BUILD_NUMBER);
}

std::optional<QString> HostPlatformInfo::getLocalTimezone() const
{
    const auto zone = QString::fromUtf8(QTimeZone::systemTimeZoneId());
    if (zone.isEmpty())
        return std::nullopt;
    return zone;
}

} // namespace infra
