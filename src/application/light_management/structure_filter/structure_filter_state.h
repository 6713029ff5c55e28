#pragma once

#include "domain/light_management/building_structure/building_structures/room.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

namespace app {

// The place of the building the session's lists are narrowed to (a floor or a room; none while
// `filterActive` is false) with what belongs to it, and the choice between floor plan and lists.
struct StructureFilterState
{
    bool filterActive = false;
    QString selectedStructureId = {};
    // The selected room, or the rooms of the selected floor.
    foundation::OrderedSet<domain::Room> rooms = {};
    foundation::OrderedSet<domain::Group> filteredGroups = {};
    // The scenes that set at least one of the filtered groups.
    foundation::OrderedSet<domain::LightScene> filteredScenes = {};
    // The logical device ids placed in the rooms.
    foundation::OrderedSet<QString> filteredDeviceIds = {};
    // Every logical id of the physical lights among those devices.
    foundation::OrderedSet<QString> filteredLogicalLightIds = {};
    bool isFloorPlanVisible = false;
    bool structureHasGeometry = true;
    // Nothing has been selected yet: the first floor plan may still open by itself.
    bool isShowingInitialFloorPlanAfterConnect = true;

    bool canDrawFloorPlan() const { return isFloorPlanVisible && !selectedStructureId.isEmpty(); }
    bool hasNoRooms() const { return rooms.isEmpty(); }

    QString toString() const;
    friend bool operator==(const StructureFilterState&, const StructureFilterState&) = default;
};

} // namespace app
