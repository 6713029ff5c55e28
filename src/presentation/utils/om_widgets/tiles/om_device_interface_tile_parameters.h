#pragma once

#include "domain/light_management/device_interface/dali_lane.h"
#include "domain/light_management/device_interface/device_interface_connection_state.h"

#include <QString>
#include <optional>

namespace domain {
class DeviceInterface;
}

namespace ui {

// What a device-interface tile shows of its interface, read once.
struct OmDeviceInterfaceTileParameters
{
    // Only a gateway lane has Ethernet details: its MAC address and lane.
    std::optional<QString> mac;
    std::optional<domain::DaliLane> daliLane;
    bool isInUse = false;
    domain::DeviceInterfaceConnectionState connectionState = domain::DeviceInterfaceConnectionState::unknown;
    int lightCount = 0;
    int sensorCount = 0;
    int switchCount = 0;

    static OmDeviceInterfaceTileParameters of(
        const domain::DeviceInterface& deviceInterface, int lightCount, int sensorCount, int switchCount);
};

} // namespace ui
