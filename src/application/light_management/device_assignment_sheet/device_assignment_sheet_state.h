#pragma once

#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/physical_device/physical_device.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

#include <optional>

namespace app {

// The devices placed on one device position: its logical devices (those the logical-device repository
// holds) and, for each of them that one carries, the physical device or virtual light carrying it.
struct DeviceAssignmentSheetState
{
    QString devicePositionId;
    foundation::OrderedSet<domain::LogicalDeviceValue> devices = {};
    foundation::OrderedMap<QString, domain::PhysicalDeviceValue> physicalDeviceMap = {};

    // Each carrying device once.
    domain::PhysicalDeviceSet physicalDevices() const;
    std::optional<domain::LogicalDeviceValue> firstLogicalDeviceOfPhysical(
        const domain::PhysicalDeviceValue& device) const;

    QString toString() const;
    friend bool operator==(const DeviceAssignmentSheetState&, const DeviceAssignmentSheetState&) = default;
};

} // namespace app
