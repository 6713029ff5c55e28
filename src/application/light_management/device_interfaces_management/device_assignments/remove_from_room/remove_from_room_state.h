#pragma once

#include "domain/light_management/building_structure/building_structures/room.h"
#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/physical_device/physical_device.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

namespace app {

// The devices of one room for the sheet that takes them out again: the room as last read, its lights
// (virtual ones included), sensors and switches, the devices marked for removal and those the last removal
// took out.
struct RemoveFromRoomState
{
    domain::Room room;
    domain::PhysicalDeviceSet lights = {};
    domain::PhysicalDeviceSet sensors = {};
    domain::PhysicalDeviceSet switches = {};
    foundation::OrderedSet<domain::LogicalDeviceValue> logicalLights = {};
    foundation::OrderedSet<domain::BasicSwitch> logicalSwitches = {};
    domain::PhysicalDeviceSet selectedDevices = {};
    domain::PhysicalDeviceSet removedDevices = {};

    QString toString() const;
    friend bool operator==(const RemoveFromRoomState&, const RemoveFromRoomState&) = default;
};

} // namespace app
