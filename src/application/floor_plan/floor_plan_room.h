#pragma once

#include "application/floor_plan/floor_plan_device_position.h"
#include "domain/light_management/group/group.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/containers/shared_value.h"

#include <QList>
#include <QPointF>
#include <QString>

namespace app {

// One room as the floor plan draws it: `offset` is the top-left of the room's box in the enclosing system,
// corners and positions are relative to it.
struct FloorPlanRoom
{
    using Groups = foundation::OrderedSet<domain::Group>;

    QString id;
    QString name;
    foundation::OrderedSet<FloorPlanDevicePosition> devicePositions;
    QPointF offset;
    QList<QPointF> corners;
    // The light groups related to the room; empty where no relation is known. Shared with the relations:
    // each floor's rooms are built again on every change of the structure.
    foundation::SharedValue<Groups> groups = Groups {};

    // Each corner plus `offset`, in corner order.
    QList<QPointF> absoluteCorners() const;

    QString toString() const;

    // Points compare exactly, like their hash.
    friend bool operator==(const FloorPlanRoom& a, const FloorPlanRoom& b);
};

size_t qHash(const FloorPlanRoom& room, size_t seed = 0);

} // namespace app
