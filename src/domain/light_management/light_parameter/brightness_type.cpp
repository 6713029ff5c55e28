#include "domain/light_management/light_parameter/brightness_type.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(BrightnessType type)
{
    static constexpr std::array<QStringView, 3> names { u"dali", u"perceivedBrightness", u"lightOutput" };
    return enumText(u"BrightnessType", names, type);
}

} // namespace domain
