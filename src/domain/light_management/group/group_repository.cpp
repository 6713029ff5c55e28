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

QCoro::Task<Group> GroupRepository::findStored(Group group)
{
    Group::Ids ids;
    ids.insert(group.id());
    // Nothing of `this` is used after the read: the read keeps the repository alive as long as it needs it.
    QCoro::Task<GroupSet> reading = findByIds(std::move(ids));
    const GroupSet found = co_await std::move(reading);
    if (found.isEmpty())
        co_return group;
    Group stored = *found.begin();
    co_return stored;
}

} // namespace domain
