#include "domain/quorvane_system/error_handling/error_group.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(ErrorGroup group)
{
    static constexpr std::array<QStringView, 5> names { u"none", u"firmware", u"communication", u"connection",
        u"unknown" };
    return enumText(u"ErrorGroup", names, group);
}

} // namespace domain
