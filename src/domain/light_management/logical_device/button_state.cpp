/*
 * Gives button states their text from a name table that must keep the order of the enumerators.
 */
#include "domain/light_management/logical_device/button_state.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(ButtonState state)
{
    static constexpr std::array<QStringView, 7> names { u"pressed", u"longPressed", u"released", u"clicked",
        u"doubleClicked", u"stuck", u"unknown" };
    return enumText(u"ButtonState", names, state);
}

} // namespace domain
