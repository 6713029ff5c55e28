#pragma once

#include "domain/light_management/device_interface/device_interface.h"
#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/physical_device/physical_device.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

#include <optional>

namespace app {

// The devices of one DALI line on the device-assignment page: those not yet placed in any room (lights in
// the order autoplay visits them), those already placed, the installer's selection and the autoplay cursor.
struct DeviceAssignmentsState
{
    domain::PhysicalDeviceSet lights = {};
    domain::PhysicalDeviceSet sensors = {};
    domain::PhysicalDeviceSet switches = {};
    domain::PhysicalDeviceSet selectedDevices = {};
    domain::PhysicalDeviceSet assignedDevices = {};
    foundation::OrderedSet<domain::LogicalDeviceValue> logicalLights = {};
    foundation::OrderedSet<domain::BasicSwitch> logicalSwitches = {};
    bool autoplayActive = false;
    int autoplayIndex = 0;
    // The number of lines the last full load found, when that was not exactly one.
    int deviceInterfacesCount = 0;
    bool isSingleSelectMode = false;
    std::optional<domain::DeviceInterface> selectedDeviceInterface = std::nullopt;
    // The line the page opened with is still being read: neither a line nor its devices are known yet.
    bool readingLine = false;

    // Lights, sensors and switches, in this order.
    domain::PhysicalDeviceSet devices() const;
    bool hasPhysicalDevices() const;
    // The unplaced lights followed by the unplaced sensors: what autoplay steps through.
    domain::PhysicalDeviceSet autoplayDevices() const;
    // In single selection at most the last selected device stays selected.
    DeviceAssignmentsState setSelectionMode(bool singleSelect) const;

    QString toString() const;
    friend bool operator==(const DeviceAssignmentsState&, const DeviceAssignmentsState&) = default;
};

} // namespace app
