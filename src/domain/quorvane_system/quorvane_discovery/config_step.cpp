/*
 * Gives each configuration step its text form.
 */
#include "domain/quorvane_system/quorvane_discovery/config_step.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(ConfigStep step)
{
    // In the order of the enumerators.
    static constexpr std::array<QStringView, 2> names { u"unknown", u"configFinished" };
    return enumText(u"ConfigStep", names, step);
}

} // namespace domain
