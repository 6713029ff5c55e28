/*
 * Gives each mode its text form.
 */
#include "domain/quorvane_system/quorvane_discovery/mode.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(Mode mode)
{
    // In enumerator order; auto_ loses its underscore here.
    static constexpr std::array<QStringView, 4> names { u"unknown", u"slave", u"master", u"auto" };
    return enumText(u"Mode", names, mode);
}

} // namespace domain
