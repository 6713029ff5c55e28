#pragma once

namespace domain {

// How far a gateway firmware update has come: of the gateways followed, how many report success.
struct DeviceInterfaceFirmwareUpdateProgress
{
    int gatewaysToUpdate = 0;
    int updatedGateways = 0;
    bool isFinished = false;

    friend bool operator==(
        const DeviceInterfaceFirmwareUpdateProgress&, const DeviceInterfaceFirmwareUpdateProgress&)
        = default;
};

} // namespace domain
