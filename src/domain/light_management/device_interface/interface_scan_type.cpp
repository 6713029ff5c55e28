#include "domain/light_management/device_interface/interface_scan_type.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(InterfaceScanType value)
{
    static constexpr std::array<QStringView, 3> names { u"partial", u"full", u"unknown" };
    return enumText(u"InterfaceScanType", names, value);
}

} // namespace domain
