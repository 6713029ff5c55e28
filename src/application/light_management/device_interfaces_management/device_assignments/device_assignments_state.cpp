/*
 * Derives combined lists and a changed selection mode from the page's state without modifying it.
 * Both merged lists start as a copy of the lights and have the other types appended, so the lights
 * come first, and a mode change comes back as a new state for the caller to publish.
 */
#include "application/light_management/device_interfaces_management/device_assignments/device_assignments_state.h"

#include "foundation/text/text_form.h"

namespace app {
namespace {

void appendAll(domain::PhysicalDeviceSet& target, const domain::PhysicalDeviceSet& more)
{
    for (const domain::PhysicalDeviceValue& device : more)
        target.insert(device);
}

} // namespace

domain::PhysicalDeviceSet DeviceAssignmentsState::devices() const
{
    domain::PhysicalDeviceSet all = lights;
    appendAll(all, sensors);
    appendAll(all, switches);
    return all;
}

bool DeviceAssignmentsState::hasPhysicalDevices() const
{
    // Placed devices don't count here: a line whose devices are all in assignedDevices yields
    // false.
    return !lights.isEmpty() || !sensors.isEmpty() || !switches.isEmpty();
}

domain::PhysicalDeviceSet DeviceAssignmentsState::autoplayDevices() const
{
    // Switches are left out, so this list can be shorter than devices(): with 3 lights, 2 sensors
    // and 4 switches it holds 5 entries, not 9.
    domain::PhysicalDeviceSet list = lights;
    appendAll(list, sensors);
    return list;
}

DeviceAssignmentsState DeviceAssignmentsState::setSelectionMode(bool singleSelect) const
{
    DeviceAssignmentsState next = *this;
    next.isSingleSelectMode = singleSelect;
    // With A, B and C selected, in this order, only C stays. The size check leaves an empty or
    // single selection as it is and keeps back() from being called on an empty list. Switching
    // back to multiple selection doesn't bring A and B back.
    if (singleSelect && selectedDevices.size() > 1)
        next.selectedDevices = domain::PhysicalDeviceSet { selectedDevices.values().back() };
    return next;
}

QString DeviceAssignmentsState::toString() const
{
    return foundation::TextForm(QStringLiteral("DeviceAssignmentsState"))
        .field(QStringLiteral("lights"), lights)
        .field(QStringLiteral("sensors"), sensors)
        .field(QStringLiteral("switches"), switches)
        .field(QStringLiteral("selectedDevices"), selectedDevices)
        .field(QStringLiteral("assignedDevices"), assignedDevices)
        .field(QStringLiteral("logicalLights"), logicalLights)
        .field(QStringLiteral("logicalSwitches"), logicalSwitches)
        .field(QStringLiteral("autoplayActive"), autoplayActive)
        .field(QStringLiteral("autoplayIndex"), autoplayIndex)
        .field(QStringLiteral("deviceInterfacesCount"), deviceInterfacesCount)
        .field(QStringLiteral("isSingleSelectMode"), isSingleSelectMode)
        .field(QStringLiteral("readingLine"), readingLine)
        .field(QStringLiteral("selectedDeviceInterface"), selectedDeviceInterface)
        .toString();
}

} // namespace app
