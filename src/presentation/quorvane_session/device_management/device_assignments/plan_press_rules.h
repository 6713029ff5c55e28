#pragma once

#include "application/floor_plan/floor_plan_render_event.h"
#include "application/floor_plan/floor_plan_renderer_state.h"
#include "domain/light_management/building_structure/building_structures/device_position.h"
#include "domain/light_management/physical_device/physical_device.h"

#include <optional>

namespace ui {

// What a tap or long press on the assignment page's floor plan does, decided without the page: which ids
// the plan shows as selected afterwards and which steps the page carries out.
class PlanPressRules
{
public:
    struct Outcome
    {
        // None: the plan keeps its selection.
        std::optional<app::FloorPlanIds> shownIds;
        // Asks what the new position in the pressed room is for.
        bool askIntendedUse = false;
        // Stops every blinking device, then lets the position's devices blink.
        bool blinkPosition = false;
        bool stopBlinking = false;
        bool clearDeviceSelection = false;
        bool openPositionSheet = false;
        // Stores the selected devices in the empty position, asking first when its planned type differs.
        bool storeSelection = false;

        friend bool operator==(const Outcome&, const Outcome&) = default;
    };

    // `position` is the stored device position the event's first id names, none for a room or an unknown
    // id; `selected` the devices selected in the list.
    static Outcome decide(const app::FloorPlanRenderEvent& event,
        const std::optional<domain::DevicePosition>& position, const domain::PhysicalDeviceSet& selected);

    // The one type all selected devices share; none for an empty or mixed selection.
    static std::optional<domain::DeviceType> commonType(const domain::PhysicalDeviceSet& selected);

private:
    static void pressOn(const app::FloorPlanRenderEvent& event, const domain::DevicePosition& position,
        const domain::PhysicalDeviceSet& selected, Outcome& outcome);
};

} // namespace ui
