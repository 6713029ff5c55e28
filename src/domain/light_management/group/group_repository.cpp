#include "domain/light_management/group/group_repository.h"

#include <algorithm>

namespace domain {
namespace {

// Looks in the group's own sets: uniting them first costs a copy of every group per look-up.
bool holdsDevice(const Group& group, const QString& id)
{
    return group.lightIds().contains(id) || group.switchIds().contains(id) || group.sensorIds().contains(id);
}

} // namespace

GroupRepository::GroupSet GroupRepository::getByDeviceIds(const Group::Ids& ids) const
{
    GroupSet found;
    for (const Group& group : state()) {
        if (std::ranges::any_of(ids, [&group](const QString& id) { return holdsDevice(group, id); }))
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
