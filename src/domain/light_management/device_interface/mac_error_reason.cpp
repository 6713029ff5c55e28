#include "domain/light_management/device_interface/mac_error_reason.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(MacErrorReason value)
{
    static constexpr std::array<QStringView, 3> names { u"empty", u"invalid", u"none" };
    return enumText(u"MacErrorReason", names, value);
}

} // namespace domain
