/*
 * Names each sun event in text; the table follows the declaration order of the enum.
 */
#include "domain/light_management/schedule/astro_event_type.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(AstroEventType type)
{
    static constexpr std::array<QStringView, 2> names { u"sunrise", u"sunset" };
    return enumText(u"AstroEventType", names, type);
}

} // namespace domain
