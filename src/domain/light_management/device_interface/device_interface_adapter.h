#pragma once

#include "domain/light_management/device_interface/dali_lane.h"
#include "domain/light_management/device_interface/device_interface.h"
#include "domain/light_management/device_interface/device_interface_adapter_state.h"
#include "domain/light_management/device_interface/device_interface_firmware_update_progress.h"
#include "domain/light_management/device_interface/interface_scan_type.h"
#include "domain/light_management/device_interface/mac.h"
#include "domain/quorvane_system/quorvane_connection/credentials/ip.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/streams/stream.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace domain {

// Controller operations on DALI lines and Ethernet DALI gateways. The adapter is `idle`, follows a device
// scan (`runningDeviceScan`) or a gateway update (`runningGatewayUpdate`) and publishes each change.
class DeviceInterfaceAdapter
{
public:
    using Interfaces = foundation::OrderedSet<DeviceInterface>;

    virtual ~DeviceInterfaceAdapter() = default;

    // Every state set from now on, also a repeated one.
    virtual foundation::Stream<DeviceInterfaceAdapterState> stateStream() = 0;
    virtual DeviceInterfaceAdapterState currentState() const = 0;

    virtual QCoro::Task<> startScan(DeviceInterface deviceInterface, InterfaceScanType type) = 0;
    virtual void stopScan(DeviceInterface deviceInterface) = 0;
    // The interface with fresh scan information until its scan ends.
    virtual QCoro::Task<foundation::Stream<DeviceInterface>> startDeviceScan(DeviceInterface deviceInterface)
        = 0;
    virtual QCoro::Task<foundation::Stream<DeviceInterface>> startDetailedDeviceScan(
        DeviceInterface deviceInterface)
        = 0;
    virtual QCoro::Task<> stopDetailedDeviceScan() = 0;

    // Registers a gateway lane by its address, MAC address and lane.
    virtual QCoro::Task<> addDeviceInterfaceByIpMacAndLane(MAC mac, IP ip, DaliLane lane) = 0;
    virtual QCoro::Task<> markAsInUse(Interfaces interfaces) = 0;
    virtual QCoro::Task<> markAsNotInUse(Interfaces interfaces) = 0;
    // Sets the on state and brightness of `parameter` on the line's broadcast light, if it has one, and
    // then drops the cached groups when asked to.
    virtual QCoro::Task<> broadcastLightParameter(
        DeviceInterface deviceInterface, LightParameter parameter, bool invalidateGroups)
        = 0;

    virtual QCoro::Task<bool> isFirmwareUpdateAvailable() = 0;
    virtual QCoro::Task<> updateFirmwares() = 0;
    // The progress of the running gateway update; none before the first update and after a stop.
    virtual std::optional<foundation::Stream<DeviceInterfaceFirmwareUpdateProgress>> updateProgress() = 0;
    virtual void stopUpdateProgress() = 0;
};

} // namespace domain
