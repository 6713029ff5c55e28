/*
 * Gives the text of a ControlledLightParameter value.
 */
#include "domain/light_management/light_function/controlled_light_parameter.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(ControlledLightParameter value)
{
    // One name for each enumerator in declaration order, invalid included; a new enumerator needs
    // its name at the same place.
    static constexpr std::array<QStringView, 4> names { u"brightness", u"colorTemperature", u"onoff",
        u"invalid" };
    return enumText(u"ControlledLightParameter", names, value);
}

} // namespace domain
