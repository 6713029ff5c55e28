/*
 * Turns a cloud account error into text, with the names in the enum's declaration order.
 */
#include "domain/om_solo_connection/om_solo_error.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(OmSoloError error)
{
    static constexpr std::array<QStringView, 2> names { u"communication", u"reLoginNecessary" };
    return enumText(u"OmSoloError", names, error);
}

} // namespace domain
