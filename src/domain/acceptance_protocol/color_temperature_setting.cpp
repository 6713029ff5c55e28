#include "domain/acceptance_protocol/color_temperature_setting.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(ColorTemperatureSetting setting)
{
    static constexpr std::array<QStringView, 3> names { u"curve", u"value", u"none" };
    return enumText(u"ColorTemperatureSetting", names, setting);
}

} // namespace domain
