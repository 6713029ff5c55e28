#pragma once

#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/group/group_repository.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/containers/shared_value.h"
#include "misc/disposable_state_notifier.h"

#include <memory>
#include <optional>

namespace domain {

// A room's groups are shared, not copied, by those that hold them: the structure overview and the floor plan
// keep those of thousands of rooms, and a group carries all its device ids.
using SharedGroups = foundation::SharedValue<foundation::OrderedSet<Group>>;
using RoomGroups = foundation::OrderedMap<Room, SharedGroups>;
using GroupsByRoomId = foundation::OrderedMap<QString, SharedGroups>;

// Which groups lie in which rooms: a group belongs to a room when one of its devices sits on one of the
// room's device positions. Every room of every building has an entry (rooms in tree order, groups in the
// group repository's order); it is computed again whenever the buildings or the groups change, and published
// when that changed a relation (renaming a building changes none).
class StructureGroupRelations : public foundation::DisposableStateNotifier<RoomGroups>
{
public:
    StructureGroupRelations(std::shared_ptr<BuildingRepository> buildingRepository,
        std::shared_ptr<GroupRepository> groupRepository);

    const RoomGroups& state() const { return value(); }

    // The groups of the first entry whose room has that id; none for a room that has no entry. Held until
    // the relations change: the filter reads those of hundreds of rooms at once.
    const foundation::OrderedSet<Group>& getGroups(const QString& roomId) const;
    // The same, shared; nothing for a room that has no entry.
    const SharedGroups* findGroups(const QString& roomId) const;
    // The groups, in the repository's order, that lie in no room.
    foundation::OrderedSet<Group> getGroupsWithoutRooms() const;
    // The groups of each room id's first entry, rooms in tree order. Made on the first look-up after a change
    // and shared with those that keep it: the floor plan and the structure filter ask for hundreds of rooms
    // at a time, the structure tree for all of them.
    foundation::SharedValue<GroupsByRoomId> groupsByRoomId() const;

private:
    void recompute();
    // Whether the buildings hold the rooms of the current relations, in the same order.
    bool holdsTheRelatedRooms() const;

    std::shared_ptr<BuildingRepository> m_buildingRepository;
    std::shared_ptr<GroupRepository> m_groupRepository;
    mutable std::optional<foundation::SharedValue<GroupsByRoomId>> m_groupsByRoomId;
};

} // namespace domain
