#include "domain/light_management/device_types/device_type.h"

namespace domain {

QString toText(DeviceType type)
{
    switch (type) {
    case DeviceType::light:
        return QStringLiteral("DeviceType.light");
    case DeviceType::basicSwitch:
        return QStringLiteral("DeviceType.basicSwitch");
    case DeviceType::basicSensor:
        return QStringLiteral("DeviceType.basicSensor");
    }
    return QStringLiteral("DeviceType.unknown");
}

} // namespace domain
