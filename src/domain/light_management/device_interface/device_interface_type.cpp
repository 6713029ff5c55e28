#include "domain/light_management/device_interface/device_interface_type.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(DeviceInterfaceType value)
{
    static constexpr std::array<QStringView, 3> names { u"daliUart", u"daliEthernet", u"unknown" };
    return enumText(u"DeviceInterfaceType", names, value);
}

} // namespace domain
