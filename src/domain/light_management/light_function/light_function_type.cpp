#include "domain/light_management/light_function/light_function_type.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(LightFunctionType value)
{
    static constexpr std::array<QStringView, 7> names { u"motionSensorControl", u"automaticLightControl",
        u"automaticColorControl", u"lightLevel", u"onOff", u"color", u"invalidFunction" };
    return enumText(u"LightFunctionType", names, value);
}

} // namespace domain
