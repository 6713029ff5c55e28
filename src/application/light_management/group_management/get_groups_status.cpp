#include "application/light_management/group_management/get_groups_status.h"

#include "domain/enum_text.h"

namespace app {

QString toText(GetGroupsStatus status)
{
    static constexpr std::array<QStringView, 4> names { u"initial", u"loadingNames", u"groupStatesAvailable",
        u"error" };
    return domain::enumText(u"GetGroupsStatus", names, status);
}

} // namespace app
