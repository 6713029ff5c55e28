#include "domain/light_management/physical_device/device_location.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(DeviceLocation value)
{
    static constexpr std::array<QStringView, 3> names { u"internal", u"external", u"unknown" };
    return enumText(u"DeviceLocation", names, value);
}

DeviceLocation deviceLocationFromText(const QString& text)
{
    if (text == u"Internal")
        return DeviceLocation::internal;
    if (text == u"External")
        return DeviceLocation::external;
    return DeviceLocation::unknown;
}

} // namespace domain
