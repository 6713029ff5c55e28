#include "domain/quorvane_system/user_management/user_role.h"

#include "domain/enum_text.h"

namespace domain {

QString toText(UserRole role)
{
    static constexpr std::array<QStringView, 2> names { u"admin", u"controller" };
    return enumText(u"UserRole", names, role);
}

} // namespace domain
