#pragma once

#include "domain/light_management/group/group.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/physical_device/physical_device.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

namespace app {

// The floor-plan sheet of one group: the group's lights (emergency lights left
// out), sensors and push-buttons, and, while the device selection runs, the
// positions picked on the plan with the lights and sensors on them, the ticked
// and unticked logical devices and the sensors asked to identify.
struct FloorPlanDetailsSheetState
{
    domain::Group group;
    bool isExpanded = false;
    bool selectionActive = false;
    // The positions inside the selection rectangle being drawn.
    foundation::OrderedSet<QString> multiSelectedIds = {};
    foundation::OrderedSet<QString> selectedIds = {};
    domain::PhysicalDeviceSet physicalLights = {};
    domain::PhysicalDeviceSet physicalSensors = {};
    domain::PhysicalDeviceSet physicalSwitches = {};
    domain::PhysicalDeviceSet selectedPhysicalLights = {};
    domain::PhysicalDeviceSet selectedPhysicalSensors = {};
    foundation::OrderedSet<domain::LogicalDeviceValue> allLogicalDevices = {};
    foundation::OrderedSet<domain::LogicalDeviceValue> selectedLogicalDevices = {};
    foundation::OrderedSet<domain::LogicalDeviceValue> deselectedLogicalDevices = {};
    domain::PhysicalDeviceSet identifyingSensors = {};

    domain::PhysicalDeviceSet assignedDevices() const;
    // Push-buttons are never selected.
    domain::PhysicalDeviceSet selectedDevices() const;
    bool devicesSelected() const;
    // The lights after adopting: the group's and the newly selected ones, without
    // the selected ones the group already has (they leave it).
    domain::PhysicalDeviceSet allLights() const;
    domain::PhysicalDeviceSet allSensors() const;
    // The counts treat the whole selection as adding as soon as one selected
    // light or sensor is new.
    int lightsCount() const;
    int lightsDelta() const;
    int sensorsCount() const;
    int sensorsDelta() const;
    int switchesCount() const;
    bool isLogicalDeviceSelected(const domain::LogicalDeviceValue& device) const;
    foundation::OrderedSet<domain::LogicalDeviceValue> getLogicalDevicesOfPhysicalDevice(
        const domain::PhysicalDeviceValue& device) const;

    QString toString() const;
    friend bool operator==(const FloorPlanDetailsSheetState&, const FloorPlanDetailsSheetState&) = default;

private:
    bool hasAddedSelection() const;
};

} // namespace app
