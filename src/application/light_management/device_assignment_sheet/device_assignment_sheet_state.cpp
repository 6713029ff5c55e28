/*
 * Answers questions about which device carries which on a position, and writes the state as text.
 * Both lookups work on the stored members alone.
 */
#include "application/light_management/device_assignment_sheet/device_assignment_sheet_state.h"

#include "foundation/text/text_form.h"

namespace app {

domain::PhysicalDeviceSet DeviceAssignmentSheetState::physicalDevices() const
{
    domain::PhysicalDeviceSet carrying;
    // The map has one entry per logical device, so a carrier can occur twice: a→P, b→P, c→Q gives
    // {P, Q}.
    for (const auto& [id, device] : physicalDeviceMap)
        carrying.insert(device);
    return carrying;
}

std::optional<domain::LogicalDeviceValue> DeviceAssignmentSheetState::firstLogicalDeviceOfPhysical(
    const domain::PhysicalDeviceValue& device) const
{
    // Goes by the order of `devices`, not by the order of the carrier's own ids.
    for (const domain::LogicalDeviceValue& logical : devices) {
        if (device->logicalDeviceIds().contains(logical->id()))
            return logical;
    }
    return std::nullopt;
}

QString DeviceAssignmentSheetState::toString() const
{
    return foundation::TextForm(QStringLiteral("DeviceAssignmentSheetState"))
        .field(QStringLiteral("devicePositionId"), devicePositionId)
        .field(QStringLiteral("devices"), devices)
        .field(QStringLiteral("physicalDeviceMap"), physicalDeviceMap)
        .toString();
}

} // namespace app
