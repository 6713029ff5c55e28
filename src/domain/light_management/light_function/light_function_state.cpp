#include "domain/light_management/light_function/light_function_state.h"

#include "domain/enum_text.h"

#include <algorithm>

namespace domain {

LightFunctionState combine(LightFunctionState a, LightFunctionState b)
{
    return std::max(a, b);
}

QString toText(LightFunctionState value)
{
    static constexpr std::array<QStringView, 4> names { u"unavailable", u"unconfigured", u"configured",
        u"active" };
    return enumText(u"LightFunctionState", names, value);
}

} // namespace domain
