#pragma once

#include "domain/light_management/building_structure/building_structures/building.h"

#include <functional>

namespace ui {

// What the rows of the building tree ask of the page around them: their menus and the moves dropped.
struct StructureTreeActions
{
    std::function<void(const domain::Building&)> buildingMenu;
    std::function<void(const domain::Floor&)> floorMenu;
    std::function<void(const domain::Room&)> roomMenu;
    std::function<void(const QString& buildingId, qsizetype oldIndex, qsizetype newIndex)> moveFloor;
    std::function<void(const QString& buildingId, qsizetype oldRoomIndex, qsizetype oldFloorIndex,
        qsizetype newRoomIndex, qsizetype newFloorIndex)>
        moveRoom;
};

} // namespace ui
