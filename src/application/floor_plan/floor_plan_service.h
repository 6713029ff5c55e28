#pragma once

#include "application/floor_plan/floor_plan_rooms.h"
#include "domain/light_management/building_structure/building_structures/room.h"
#include "misc/disposable_state_notifier.h"

#include <QList>

namespace app {

// The source of the rooms every floor-plan renderer draws. This one is fed explicitly (the import
// preview); inside a session a subclass that follows the current floor takes its place.
class FloorPlanService : public foundation::DisposableStateNotifier<FloorPlanRooms>
{
public:
    FloorPlanService();

    // Publishes one floor-plan room per room, in list order.
    void setRooms(const QList<domain::Room>& rooms, const QString& focusedId = QString());

    // The room in plan coordinates: offset = top-left of the box of the absolute corners (stored corners
    // shifted by the geometry's offset), corners and positions relative to it; virtual positions left out.
    virtual FloorPlanRoom getFloorPlanRoom(const domain::Room& room) const;
    virtual foundation::OrderedSet<FloorPlanDevicePosition> getFloorPlanDevicePositions(
        const foundation::OrderedSet<domain::DevicePosition>& positions, QPointF offset) const;
    // Whether a floor's rooms are being made: they are published once whole.
    virtual bool isFilling() const { return false; }

protected:
    // What a subclass knows about the room's groups and a position's devices; nothing here.
    virtual foundation::SharedValue<FloorPlanRoom::Groups> groupsOfRoom(const domain::Room& room) const;
    virtual foundation::OrderedSet<FloorPlanDevice> devicesAt(const domain::DevicePosition& position) const;
};

} // namespace app
