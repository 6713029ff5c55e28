#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"
#include "domain/light_management/group/group.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/containers/ordered_set.h"

#include <QList>
#include <QString>

namespace app {

// The buildings of the structure overview, sorted by name, with the groups of each room; `addingNewEntity`
// from the start of a create until the buildings are published again.
struct BuildingStructureOverviewState
{
    QList<domain::Building> buildings = {};
    foundation::OrderedMap<QString, foundation::OrderedSet<domain::Group>> roomGroupMap = {};
    bool addingNewEntity = false;

    // The empty set for a room without groups.
    foundation::OrderedSet<domain::Group> getGroups(const QString& roomId) const;

    QString toString() const;
    friend bool operator==(const BuildingStructureOverviewState&, const BuildingStructureOverviewState&)
        = default;
};

} // namespace app
