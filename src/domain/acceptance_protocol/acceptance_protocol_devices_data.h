#pragma once

#include "domain/light_management/device_interface/device_interface.h"
#include "domain/light_management/device_types/device_type.h"
#include "foundation/containers/ordered_map.h"

#include <QString>

namespace domain {

// The physical devices of every DALI line, by device type.
struct AcceptanceProtocolDevicesData
{
    foundation::OrderedMap<DeviceInterface, foundation::OrderedMap<DeviceType, int>> deviceCounts {};

    QString toString() const;

    friend bool operator==(const AcceptanceProtocolDevicesData&, const AcceptanceProtocolDevicesData&)
        = default;
};

} // namespace domain
