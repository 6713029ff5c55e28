#pragma once

#include "application/light_management/utils/structure_tree/structure_entity_state.h"
#include "domain/light_management/building_structure/building_structures/building.h"
#include "domain/light_management/group/group.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/containers/ordered_set.h"

#include <QList>
#include <QString>

namespace app {

// What the structure filter side sheet shows: the buildings as a tree of floors and rooms with one radio
// mark, the groups of each room ("" holds the groups of no room) and the chosen view.
struct StructureFilteredSideSheetState
{
    foundation::OrderedSet<domain::Building> buildings = {};
    foundation::OrderedMap<QString, foundation::OrderedSet<domain::Group>> roomGroupMap = {};
    QString selectedStructureId = {};
    bool isGroupsPage = false;
    bool isFloorPlanVisible = false;

    // Buildings (without a mark), their floors and the floors' rooms; no device positions.
    QList<StructureEntityState> structureStates() const;

    QString toString() const;
    friend bool operator==(const StructureFilteredSideSheetState&, const StructureFilteredSideSheetState&)
        = default;
};

} // namespace app
