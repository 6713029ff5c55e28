/*
 * Turns domain rooms into the rooms a floor plan draws and publishes them as one value. setRooms
 * builds each through getFloorPlanRoom, which moves corners and device positions from floor
 * coordinates into the room's own box, and sets the state once at the end. Groups and devices come
 * from two virtual hooks that yield nothing here, so a subclass can supply them without redoing
 * the geometry.
 */
#include "application/floor_plan/floor_plan_service.h"

#include "misc/geometric_extensions.h"

namespace app {

FloorPlanService::FloorPlanService()
    : foundation::DisposableStateNotifier<FloorPlanRooms>(FloorPlanRooms {})
{
}

void FloorPlanService::setRooms(const QList<domain::Room>& rooms, const QString& focusedId)
{
    FloorPlanRooms next;
    for (const domain::Room& room : rooms)
        next.rooms.insert(getFloorPlanRoom(room));
    next.focusedId = focusedId;
    setValue(std::move(next));
}

FloorPlanRoom FloorPlanService::getFloorPlanRoom(const domain::Room& room) const
{
    // The stored corners are relative to the room's geometry offset; its positions lie on the floor.
    const QList<QPointF> stored = room.geometry().absoluteCorners();
    // Corners (3, 4), (7, 4), (7, 9) and (3, 9) give the offset (3, 4); the corners then run from
    // (0, 0) to (4, 5), and a device position at (5, 6) becomes (2, 2). Both must use this same
    // offset to stay aligned.
    const QPointF offset = foundation::toBoundingRect(stored).topLeft();
    FloorPlanRoom out;
    out.id = room.id();
    out.name = room.name().text();
    out.devicePositions = getFloorPlanDevicePositions(room.devicePositions(), offset);
    out.offset = offset;
    for (const QPointF& corner : stored)
        out.corners.append(corner - offset);
    out.groups = groupsOfRoom(room);
    return out;
}

foundation::OrderedSet<FloorPlanDevicePosition> FloorPlanService::getFloorPlanDevicePositions(
    const foundation::OrderedSet<domain::DevicePosition>& positions, QPointF offset) const
{
    foundation::OrderedSet<FloorPlanDevicePosition> out;
    for (const domain::DevicePosition& position : positions) {
        if (position.isVirtual())
            continue;
        FloorPlanDevicePosition next;
        next.id = position.id();
        next.plannedType = position.info().type();
        next.position = position.pos() - offset;
        // Most positions hold nothing: the look-up walks every device the controller has.
        if (position.hasDevices())
            next.devices = devicesAt(position);
        out.insert(std::move(next));
    }
    return out;
}

foundation::SharedValue<FloorPlanRoom::Groups> FloorPlanService::groupsOfRoom(const domain::Room&) const
{
    return FloorPlanRoom::Groups {};
}

foundation::OrderedSet<FloorPlanDevice> FloorPlanService::devicesAt(const domain::DevicePosition&) const
{
    return {};
}

} // namespace app
