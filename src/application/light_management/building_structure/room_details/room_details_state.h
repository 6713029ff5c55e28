#pragma once

#include "domain/light_management/building_structure/building_structures/room.h"
#include "domain/light_management/device_types/device_type.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

namespace app {

// One room of the structure overview as stored, its logical devices and how many lights (virtual ones
// included), sensors and push-buttons it holds; the counts stay empty until they are read.
struct RoomDetailsState
{
    domain::Room room;
    foundation::OrderedSet<domain::LogicalDeviceValue> devices = {};
    foundation::OrderedMap<domain::DeviceType, int> separatedDevicesCountMap = {};

    QString toString() const;
    friend bool operator==(const RoomDetailsState&, const RoomDetailsState&) = default;
};

} // namespace app
