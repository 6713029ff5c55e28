#include "domain/quorvane_system/error_handling/error_level.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(ErrorLevel level)
{
    static constexpr std::array<QStringView, 3> names { u"none", u"warning", u"critical" };
    return enumText(u"ErrorLevel", names, level);
}

} // namespace domain
