#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"
#include "domain/light_management/group/group.h"
#include "foundation/containers/ordered_set.h"

#include <functional>

namespace ui {

// What the rows of the building tree ask of the page around them: their menus, the moves dropped and, for a
// room's row built after the tree, the room's groups.
struct StructureTreeActions
{
    std::function<void(const domain::Building&)> buildingMenu;
    std::function<void(const domain::Floor&)> floorMenu;
    std::function<void(const domain::Room&)> roomMenu;
    std::function<void(const QString& buildingId, qsizetype oldIndex, qsizetype newIndex)> moveFloor;
    std::function<void(const QString& buildingId, qsizetype oldRoomIndex, qsizetype oldFloorIndex,
        qsizetype newRoomIndex, qsizetype newFloorIndex)>
        moveRoom;
    std::function<foundation::OrderedSet<domain::Group>(const QString& roomId)> roomGroups;
};

} // namespace ui
