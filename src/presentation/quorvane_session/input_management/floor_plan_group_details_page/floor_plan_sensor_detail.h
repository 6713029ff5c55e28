#pragma once

#include "application/light_management/group_management/floor_plan_details_sheet_state.h"

#include <QWidget>

#include <functional>

namespace ui {

// One sensor of the device selection: its product, its tile, which identifies it while marked, and a
// check box for each of its sensing functions, ticked unless that function is to leave the group.
class FloorPlanSensorDetail : public QWidget
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<void(const domain::PhysicalDeviceValue&)> onIdentify;
        std::function<void(const domain::LogicalDeviceValue&, bool)> onTick;
    };

    FloorPlanSensorDetail(const app::FloorPlanDetailsSheetState& state, domain::PhysicalDeviceValue sensor,
        Hooks hooks, QWidget* parent = nullptr);

private:
    QWidget* functions(const app::FloorPlanDetailsSheetState& state);
    QWidget* functionRow(const domain::LogicalDeviceValue& device, bool ticked);

    domain::PhysicalDeviceValue m_sensor;
    Hooks m_hooks;
};

} // namespace ui
