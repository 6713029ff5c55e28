#include "domain/light_management/structure_group_relations/structure_group_relations.h"

#include "misc/state_listeners.h"

namespace domain {
namespace {

// The devices of every position of the room, repeats kept: a set of them for each of thousands of rooms was a
// fifth of the relations' time.
void listDevices(const Room& room, std::vector<QString>& ids)
{
    ids.clear();
    for (const DevicePosition& position : room.devicePositions())
        ids.insert(ids.end(), position.deviceIds().begin(), position.deviceIds().end());
}

} // namespace

StructureGroupRelations::StructureGroupRelations(
    std::shared_ptr<BuildingRepository> buildingRepository, std::shared_ptr<GroupRepository> groupRepository)
    : foundation::DisposableStateNotifier<RoomGroups>(RoomGroups())
    , m_buildingRepository(std::move(buildingRepository))
    , m_groupRepository(std::move(groupRepository))
{
    // Either change reads both repositories afresh; the first registration computes at once (a large
    // installation takes ~20 ms to relate, once is enough). A building change that left every room as it was
    // (a building or floor renamed) changes no relation.
    foundation::listenToState(listeners(), *m_buildingRepository, [this](const auto&) {
        if (!holdsTheRelatedRooms())
            recompute();
    });
    foundation::listenToState(
        listeners(), *m_groupRepository, [this](const auto&) { recompute(); }, false);
}

const foundation::OrderedSet<Group>& StructureGroupRelations::getGroups(const QString& roomId) const
{
    static const foundation::OrderedSet<Group> none;
    const SharedGroups* groups = findGroups(roomId);
    return groups ? **groups : none;
}

const SharedGroups* StructureGroupRelations::findGroups(const QString& roomId) const
{
    // The handle is a copy; the map stays held here until the relations change.
    return groupsByRoomId()->find(roomId);
}

foundation::SharedValue<GroupsByRoomId> StructureGroupRelations::groupsByRoomId() const
{
    if (!m_groupsByRoomId) {
        GroupsByRoomId byId;
        for (const auto& [room, groups] : state()) {
            if (!byId.contains(room.id()))
                byId.insert(room.id(), groups);
        }
        m_groupsByRoomId = foundation::SharedValue<GroupsByRoomId>(std::move(byId));
    }
    return *m_groupsByRoomId;
}

foundation::OrderedSet<Group> StructureGroupRelations::getGroupsWithoutRooms() const
{
    foundation::OrderedSet<Group> related;
    for (const auto& [room, groups] : state()) {
        for (const Group& group : *groups)
            related.insert(group);
    }
    foundation::OrderedSet<Group> without;
    for (const Group& group : m_groupRepository->state()) {
        if (!related.contains(group))
            without.insert(group);
    }
    return without;
}

bool StructureGroupRelations::holdsTheRelatedRooms() const
{
    auto related = value().begin();
    for (const Building& building : m_buildingRepository->state()) {
        for (const Floor& floor : building.floors()) {
            for (const Room& room : floor.rooms()) {
                if (related == value().end() || !(related->first == room))
                    return false;
                ++related;
            }
        }
    }
    return related == value().end();
}

void StructureGroupRelations::recompute()
{
    RoomGroups relations;
    std::vector<QString> ids;
    // Floor by floor: the building's list of all its rooms would copy every room with its positions first.
    for (const Building& building : m_buildingRepository->state()) {
        for (const Floor& floor : building.floors()) {
            for (const Room& room : floor.rooms()) {
                listDevices(room, ids);
                relations.insert(room, m_groupRepository->getByDeviceIdList(ids));
            }
        }
    }
    if (relations == value())
        return;
    m_groupsByRoomId.reset();
    setValue(std::move(relations));
}

} // namespace domain
