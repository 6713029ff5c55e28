#include "domain/light_management/group/group_repository.h"

#include <algorithm>

namespace domain {

GroupRepository::GroupSet GroupRepository::getByDeviceIds(const Group::Ids& ids) const
{
    GroupSet found;
    for (const Group& group : state()) {
        const Group::Ids held = group.deviceIds();
        if (std::ranges::any_of(ids, [&held](const QString& id) { return held.contains(id); }))
            found.insert(group);
    }
    return found;
}

GroupRepository::GroupSet GroupRepository::getByDeviceId(const QString& id) const
{
    return getByDeviceIds({ id });
}

} // namespace domain
