#pragma once

#include "application/light_management/group_management/floor_plan_details_sheet_state.h"
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_sensor_detail.h"

#include <QWidget>

#include <functional>

namespace ui {

class ExpandableDeviceTile;

// The expanded sheet while devices are selected: how many luminaires and sensors the group holds after
// adopting, the sensors unfolded into their details.
class FloorPlanSheetDeviceSelection : public QWidget
{
    Q_OBJECT
public:
    struct Hooks
    {
        FloorPlanSensorDetail::Hooks sensor;
        // The sensor list opened or closed.
        std::function<void(bool)> onSensorsExpanded;
    };

    FloorPlanSheetDeviceSelection(const app::FloorPlanDetailsSheetState& state, bool sensorsExpanded,
        Hooks hooks, QWidget* parent = nullptr);

    // Null while no sensor is shown.
    ExpandableDeviceTile* sensorTile() const { return m_sensorTile; }

private:
    QWidget* sensors(const app::FloorPlanDetailsSheetState& state, bool expanded);

    Hooks m_hooks;
    ExpandableDeviceTile* m_sensorTile = nullptr;
};

} // namespace ui
