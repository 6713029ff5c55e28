#pragma once

#include "domain/light_management/device_interface/dali_lane.h"
#include "domain/light_management/device_interface/device_interface.h"
#include "domain/light_management/device_interface/interface_scan_type.h"
#include "domain/light_management/device_interface/mac.h"
#include "domain/light_management/light_parameter/light_parameter.h"
#include "domain/quorvane_system/quorvane_connection/credentials/ip.h"
#include "foundation/containers/ordered_set.h"

#include <variant>

namespace app {

// Starts the bus scan of a line; a full scan resets the line and deletes its devices.
struct StartScan
{
    domain::DeviceInterface deviceInterface;
    domain::InterfaceScanType scanType;
};

// Puts gateway lanes into use, or out of use.
struct MarkAsInUse
{
    foundation::OrderedSet<domain::DeviceInterface> deviceInterfaces;
    bool isInUse = true;
};

// Puts the lane of a gateway into use that is given by its addresses.
struct MarkAsInUseByIpMacAndLane
{
    domain::MAC mac;
    domain::IP ip;
    domain::DaliLane lane;
};

// Sets the on state and brightness of a whole line at once.
struct UpdateLightParameter
{
    domain::DeviceInterface deviceInterface;
    domain::LightParameter lightParameter;
};

using DeviceInterfaceUpdateEvent
    = std::variant<StartScan, MarkAsInUse, MarkAsInUseByIpMacAndLane, UpdateLightParameter>;

} // namespace app
