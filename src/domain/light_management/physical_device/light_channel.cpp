#include "domain/light_management/physical_device/light_channel.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(LightChannel value)
{
    static constexpr std::array<QStringView, 2> names { u"coldWhite", u"warmWhite" };
    return enumText(u"LightChannel", names, value);
}

} // namespace domain
