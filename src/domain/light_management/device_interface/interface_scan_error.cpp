#include "domain/light_management/device_interface/interface_scan_error.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(InterfaceScanError value)
{
    static constexpr std::array<QStringView, 3> names { u"none", u"shorted", u"unknown" };
    return enumText(u"InterfaceScanError", names, value);
}

} // namespace domain
