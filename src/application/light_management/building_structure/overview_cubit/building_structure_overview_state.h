#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"
#include "domain/light_management/group/group.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/containers/shared_value.h"

#include <QList>
#include <QString>

namespace app {

// The buildings of the structure overview, sorted by name, with the groups of each room; `addingNewEntity`
// from the start of a create until the buildings are published again.
struct BuildingStructureOverviewState
{
    using RoomGroupMap
        = foundation::OrderedMap<QString, foundation::SharedValue<foundation::OrderedSet<domain::Group>>>;

    QList<domain::Building> buildings = {};
    // Shared by the states made from one publication of the relations: a large installation's rooms hold
    // thousands of groups, which each change of the buildings copied otherwise.
    foundation::SharedValue<RoomGroupMap> roomGroupMap = RoomGroupMap {};
    bool addingNewEntity = false;

    // The empty set for a room without groups.
    const foundation::OrderedSet<domain::Group>& getGroups(const QString& roomId) const;

    QString toString() const;
    friend bool operator==(const BuildingStructureOverviewState&, const BuildingStructureOverviewState&)
        = default;
};

} // namespace app
