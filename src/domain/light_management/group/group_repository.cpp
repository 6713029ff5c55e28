/*
 * Finds the held groups that contain given devices through an index from device id to position in
 * the current set, and reads a single group back through the repository's own find. A look-up
 * collects positions, which first renews the index if the held state has changed, and then copies
 * the groups at those positions. The shared answers use the same positions as keys, so they are
 * valid only together with the index they were made from.
 */
#include "domain/light_management/group/group_repository.h"

#include <algorithm>

namespace domain {

GroupRepository::GroupSet GroupRepository::getByDeviceIds(const Group::Ids& ids) const
{
    return getByDeviceIdList(ids.values());
}

GroupRepository::GroupSet GroupRepository::getByDeviceIdList(std::span<const QString> ids) const
{
    return groupsAt(placesOfAny(ids));
}

foundation::SharedValue<GroupRepository::GroupSet> GroupRepository::sharedGroupsOf(
    const Group::Ids& ids) const
{
    // The places first: a new index drops the answers of the set before.
    const QList<qsizetype> places = placesOfAny(ids.values());
    auto shared = m_sharedSets.constFind(places);
    if (shared == m_sharedSets.cend())
        shared = m_sharedSets.insert(places, foundation::SharedValue<GroupSet>(groupsAt(places)));
    return *shared;
}

QList<qsizetype> GroupRepository::placesOfAny(std::span<const QString> ids) const
{
    const QMultiHash<QString, qsizetype>& index = placesOfDevices();
    QList<qsizetype> places;
    for (const QString& id : ids) {
        const auto [first, last] = index.equal_range(id);
        for (auto place = first; place != last; ++place)
            places.append(*place);
    }
    // A group turns up once for each of its ids that match, so places 4, 1, 4 become 1, 4. The
    // sort must come first because unique drops only neighbouring repeats, and because the list
    // serves as a key in m_sharedSets, where equal answers need equal order.
    std::ranges::sort(places);
    const auto [repeated, end] = std::ranges::unique(places);
    places.erase(repeated, end);
    return places;
}

GroupRepository::GroupSet GroupRepository::groupsAt(const QList<qsizetype>& places) const
{
    GroupSet found;
    found.reserve(std::size_t(places.size()));
    for (const qsizetype place : places)
        found.insert(state().values()[std::size_t(place)]);
    return found;
}

const QMultiHash<QString, qsizetype>& GroupRepository::placesOfDevices() const
{
    // Before the first look-up the optional is empty and equals no generation, so the index is
    // built then.
    if (m_devicesIndexedAt == stateGeneration())
        return m_placesOfDevices;
    std::size_t held = 0;
    for (const Group& group : state())
        held += group.lightIds().size() + group.switchIds().size() + group.sensorIds().size();
    QMultiHash<QString, qsizetype> places;
    places.reserve(qsizetype(held));
    for (std::size_t i = 0; i < state().size(); ++i) {
        const Group& group = state().values()[i];
        // Emergency lights need no pass of their own, as they are among the light ids.
        for (const auto* ids : { &group.lightIds(), &group.switchIds(), &group.sensorIds() }) {
            for (const QString& id : *ids)
                places.insert(id, qsizetype(i));
        }
    }
    m_placesOfDevices = std::move(places);
    // After a change the same places can mean other groups, so the old answers must go with the
    // old index.
    m_sharedSets.clear();
    m_devicesIndexedAt = stateGeneration();
    return m_placesOfDevices;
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
