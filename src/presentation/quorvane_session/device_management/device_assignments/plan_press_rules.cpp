/*
 * Maps one press on the plan to an outcome without touching any widget. An event without ids
 * clears the plan's selection; otherwise a long press and a tap set different steps, and the last
 * step chooses the shown ids, unless a long press hit something already selected. Taps on a stored
 * position are settled in pressOn.
 */
#include "presentation/quorvane_session/device_management/device_assignments/plan_press_rules.h"

namespace ui {

PlanPressRules::Outcome PlanPressRules::decide(const app::FloorPlanRenderEvent& event,
    const std::optional<domain::DevicePosition>& position, const domain::PhysicalDeviceSet& selected)
{
    Outcome outcome;
    if (event.ids.isEmpty()) {
        outcome.shownIds = app::FloorPlanIds {};
        return outcome;
    }
    const bool onPosition = event.structureType == domain::StructureType::devicePosition;
    if (event.isLongPress) {
        if (!onPosition)
            outcome.askIntendedUse = true;
        if (onPosition && position && position->hasDevices()) {
            outcome.blinkPosition = true;
            outcome.clearDeviceSelection = true;
        }
        if (onPosition)
            outcome.openPositionSheet = true;
        // Leaving shownIds unset keeps the plan's selection as it is.
        if (event.isSelected())
            return outcome;
    } else if (position && onPosition) {
        pressOn(event, *position, selected, outcome);
    }
    // Only a position that holds devices stays shown; rooms, unknown ids and empty positions clear
    // the selection.
    if (!position || !position->hasDevices())
        outcome.shownIds = app::FloorPlanIds {};
    else
        outcome.shownIds = event.ids;
    return outcome;
}

void PlanPressRules::pressOn(const app::FloorPlanRenderEvent& event, const domain::DevicePosition& position,
    const domain::PhysicalDeviceSet& selected, Outcome& outcome)
{
    if (position.hasDevices()) {
        outcome.clearDeviceSelection = !selected.isEmpty();
        outcome.stopBlinking = event.isSelected();
        outcome.blinkPosition = !event.isSelected();
        return;
    }
    // Devices of different types never share a position.
    outcome.storeSelection = commonType(selected).has_value();
}

std::optional<domain::DeviceType> PlanPressRules::commonType(const domain::PhysicalDeviceSet& selected)
{
    if (selected.isEmpty())
        return std::nullopt;
    // The check above makes front() valid. Two devices of one type and a third of another give
    // none, so pressOn stores nothing.
    const domain::DeviceType first = selected.values().front()->deviceType();
    for (const domain::PhysicalDeviceValue& device : selected) {
        if (device->deviceType() != first)
            return std::nullopt;
    }
    return first;
}

} // namespace ui
