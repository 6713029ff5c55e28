/*
 * Supplies the text of an application state from a table in the enum's declaration order.
 */
#include "domain/platform/app_lifecycle_state.h"

#include "domain/enum_text.h"

#include <array>

namespace domain {

QString toText(AppLifecycleState state)
{
    static constexpr std::array<QStringView, 3> names { u"resumed", u"inactive", u"paused" };
    return enumText(u"AppLifecycleState", names, state);
}

} // namespace domain
