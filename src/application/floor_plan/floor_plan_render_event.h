#pragma once

#include "application/floor_plan/floor_plan_modes.h"
#include "domain/light_management/building_structure/building_structures/structure_type.h"
#include "foundation/containers/ordered_set.h"

#include <QPointF>
#include <QString>

namespace app {

// What a renderer reports to the screen that embeds it: a tap or long press on a room or position, or the
// positions inside the selection rectangle while it is drawn and when it is released.
struct FloorPlanRenderEvent
{
    domain::StructureType structureType = domain::StructureType::devicePosition;
    foundation::OrderedSet<QString> ids;
    // The renderer's selection as it stood before this event.
    foundation::OrderedSet<QString> selectedIds;
    // For a tap on a room: the tap point in the room's display coordinates.
    QPointF origin;
    bool isLongPress = false;
    FloorPlanGesture gesture = FloorPlanGesture::tap;

    // The first of `ids`; "" when there is none.
    QString id() const;
    bool isSelected() const { return selectedIds.contains(id()); }

    QString toString() const;

    friend bool operator==(const FloorPlanRenderEvent& a, const FloorPlanRenderEvent& b);
};

size_t qHash(const FloorPlanRenderEvent& event, size_t seed = 0);

} // namespace app
