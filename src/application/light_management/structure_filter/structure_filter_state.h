#pragma once

#include "domain/light_management/building_structure/building_structures/room.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/containers/shared_value.h"

#include <QString>

namespace app {

// The place of the building the session's lists are narrowed to (a floor or a room; none while
// `filterActive` is false) with what belongs to it, and the choice between floor plan and lists.
// What belongs to the place is shared, not copied, by the states that hold it: a floor of a large
// installation has hundreds of rooms with thousands of positions, and every change of a flag (the plan
// turned off) copied them twice and compared them once.
struct StructureFilterState
{
    using Rooms = foundation::SharedValue<foundation::OrderedSet<domain::Room>>;
    using Groups = foundation::SharedValue<foundation::OrderedSet<domain::Group>>;
    using Scenes = foundation::SharedValue<foundation::OrderedSet<domain::LightScene>>;
    using Ids = foundation::SharedValue<foundation::OrderedSet<QString>>;

    bool filterActive = false;
    QString selectedStructureId = {};
    // The selected room, or the rooms of the selected floor.
    Rooms rooms = foundation::OrderedSet<domain::Room> {};
    Groups filteredGroups = foundation::OrderedSet<domain::Group> {};
    // The scenes that set at least one of the filtered groups.
    Scenes filteredScenes = foundation::OrderedSet<domain::LightScene> {};
    // The logical device ids placed in the rooms.
    Ids filteredDeviceIds = foundation::OrderedSet<QString> {};
    // Every logical id of the physical lights among those devices.
    Ids filteredLogicalLightIds = foundation::OrderedSet<QString> {};
    bool isFloorPlanVisible = false;
    bool structureHasGeometry = true;
    // Nothing has been selected yet: the first floor plan may still open by itself.
    bool isShowingInitialFloorPlanAfterConnect = true;

    bool canDrawFloorPlan() const { return isFloorPlanVisible && !selectedStructureId.isEmpty(); }
    bool hasNoRooms() const { return rooms->isEmpty(); }

    QString toString() const;
    friend bool operator==(const StructureFilterState&, const StructureFilterState&) = default;
};

} // namespace app
