/*
 * Gives the text of an AutomaticMode value.
 */
#include "domain/light_management/light_function/automatic_mode.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(AutomaticMode value)
{
    // The names keep the order of the enumerators: full, then half.
    static constexpr std::array<QStringView, 2> names { u"full", u"half" };
    return enumText(u"AutomaticMode", names, value);
}

} // namespace domain
