#pragma once

#include "application/light_management/structure_filter/structure_filter_state.h"
#include "presentation/quorvane_session/device_management/device_assignments/assignment_floor_plan_view.h"
#include "presentation/quorvane_session/device_management/device_assignments/logical_rooms_view.h"

#include <QWidget>

namespace ui {

class OmInfoTile;

// The upper part of the assignment page: the floor plan of the filtered floor where it can be drawn,
// otherwise its rooms as tiles; a note instead when the filter holds no room.
class FloorDisplaySwitcher : public QWidget
{
    Q_OBJECT
public:
    FloorDisplaySwitcher(
        AssignmentFloorPlanView* floorPlan, LogicalRoomsView* rooms, QWidget* parent = nullptr);

    void render(const app::StructureFilterState& filter, bool showFloorPlan, bool devicesSelected);

    AssignmentFloorPlanView* floorPlan() const { return m_floorPlan; }

private:
    AssignmentFloorPlanView* m_floorPlan;
    LogicalRoomsView* m_rooms;
    OmInfoTile* m_noRooms;
};

} // namespace ui
