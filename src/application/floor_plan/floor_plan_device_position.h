#pragma once

#include "application/floor_plan/floor_plan_device.h"
#include "application/utils/om_opacity.h"
#include "domain/light_management/device_types/device_type.h"
#include "foundation/containers/ordered_set.h"

#include <QPointF>
#include <QString>

namespace app {

// One device position inside a floor-plan room. `position` is the centre relative to the room's offset.
// The services create it selectable, active and filled; the renderer state sets the three glyph flags.
struct FloorPlanDevicePosition
{
    QString id;
    domain::DeviceType plannedType = domain::DeviceType::light;
    QPointF position;
    foundation::OrderedSet<FloorPlanDevice> devices;
    bool isSelectable = true;
    OmOpacity opacity = OmOpacity::active;
    bool isFilled = true;

    QString toString() const;

    // Points compare exactly, like their hash.
    friend bool operator==(const FloorPlanDevicePosition& a, const FloorPlanDevicePosition& b);
};

size_t qHash(const FloorPlanDevicePosition& position, size_t seed = 0);

} // namespace app
