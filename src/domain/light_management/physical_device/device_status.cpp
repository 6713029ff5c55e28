#include "domain/light_management/physical_device/device_status.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(DeviceStatus value)
{
    static constexpr std::array<QStringView, 3> names { u"ok", u"unreachable", u"lampFailure" };
    return enumText(u"DeviceStatus", names, value);
}

} // namespace domain
