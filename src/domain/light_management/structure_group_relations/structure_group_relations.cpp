#include "domain/light_management/structure_group_relations/structure_group_relations.h"

#include "misc/state_listeners.h"

#include <algorithm>

namespace domain {

StructureGroupRelations::StructureGroupRelations(
    std::shared_ptr<BuildingRepository> buildingRepository, std::shared_ptr<GroupRepository> groupRepository)
    : foundation::DisposableStateNotifier<RoomGroups>(RoomGroups())
    , m_buildingRepository(std::move(buildingRepository))
    , m_groupRepository(std::move(groupRepository))
{
    // Either change reads both repositories afresh; each registration computes at once.
    foundation::listenToState(listeners(), *m_buildingRepository, [this](const auto&) { recompute(); });
    foundation::listenToState(listeners(), *m_groupRepository, [this](const auto&) { recompute(); });
}

foundation::OrderedSet<Group> StructureGroupRelations::getGroups(const QString& roomId) const
{
    for (const auto& [room, groups] : state()) {
        if (room.id() == roomId)
            return groups;
    }
    return {};
}

foundation::OrderedSet<Group> StructureGroupRelations::getGroupsWithoutRooms() const
{
    foundation::OrderedSet<Group> related;
    for (const auto& [room, groups] : state()) {
        for (const Group& group : groups)
            related.insert(group);
    }
    foundation::OrderedSet<Group> without;
    for (const Group& group : m_groupRepository->state()) {
        if (!related.contains(group))
            without.insert(group);
    }
    return without;
}

void StructureGroupRelations::recompute()
{
    RoomGroups relations;
    for (const Building& building : m_buildingRepository->state()) {
        for (const Room& room : building.rooms()) {
            const foundation::OrderedSet<QString> deviceIds = room.deviceIds();
            foundation::OrderedSet<Group> groups;
            for (const Group& group : m_groupRepository->state()) {
                const Group::Ids groupDevices = group.deviceIds();
                if (std::ranges::any_of(
                        groupDevices, [&deviceIds](const QString& id) { return deviceIds.contains(id); }))
                    groups.insert(group);
            }
            relations.insert(room, groups);
        }
    }
    setValue(std::move(relations));
}

} // namespace domain
