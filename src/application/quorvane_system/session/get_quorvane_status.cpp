/*
 * Gives each status its text; the names stand in the enumerators' order, so a new status needs its
 * name at the same position and a larger array.
 */
#include "application/quorvane_system/session/get_quorvane_status.h"

#include "domain/enum_text.h"

namespace app {

QString toText(GetQuorvaneStatus status)
{
    static constexpr std::array<QStringView, 4> names { u"initial", u"loadingQuorvane", u"quorvaneAvailable",
        u"error" };
    return domain::enumText(u"GetQuorvaneStatus", names, status);
}

} // namespace app
