#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/structure_group_relations/structure_group_relations.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/containers/shared_value.h"

#include <QList>
#include <QString>

namespace app {

// The buildings of the structure overview, sorted by name, with the groups of each room; `addingNewEntity`
// from the start of a create until the buildings are published again.
struct BuildingStructureOverviewState
{
    using RoomGroupMap = domain::GroupsByRoomId;

    QList<domain::Building> buildings = {};
    // The relations' own map, shared by the states made from one publication of them: a large
    // installation's rooms hold thousands of groups, which each change of the buildings copied otherwise.
    foundation::SharedValue<RoomGroupMap> roomGroupMap = RoomGroupMap {};
    bool addingNewEntity = false;

    // The empty set for a room without groups.
    const foundation::OrderedSet<domain::Group>& getGroups(const QString& roomId) const;

    QString toString() const;
    friend bool operator==(const BuildingStructureOverviewState&, const BuildingStructureOverviewState&)
        = default;
};

} // namespace app
