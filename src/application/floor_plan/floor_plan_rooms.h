#pragma once

#include "application/floor_plan/floor_plan_room.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

namespace app {

// What a floor-plan service publishes: the rooms to draw and the room to zoom to ("" for none).
struct FloorPlanRooms
{
    foundation::OrderedSet<FloorPlanRoom> rooms;
    QString focusedId;

    QString toString() const;

    friend bool operator==(const FloorPlanRooms&, const FloorPlanRooms&) = default;
};

size_t qHash(const FloorPlanRooms& rooms, size_t seed = 0);

} // namespace app
