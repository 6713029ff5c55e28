#pragma once

#include "domain/quorvane_system/firmware_update/firmware.h"
#include "domain/quorvane_system/firmware_update/firmware_update_information.h"
#include "foundation/streams/stream.h"

#include <QCoro/QCoroTask>

#include <functional>

namespace domain {

// Installs a firmware package on the connected controller over the air.
class QuorvaneFirmwareUpdateAdapter
{
public:
    virtual ~QuorvaneFirmwareUpdateAdapter() = default;

    // The controller's update state (`error` when it cannot be read) and the kilobytes served so far.
    virtual QCoro::Task<FirmwareUpdateInformation> getFirmwareUpdateInformation(bool increasedTimeout = false)
        = 0;
    // Serves `firmware` to the controller and starts its update; `onFileServerError` is called when the
    // local file server fails.
    virtual QCoro::Task<> updateFirmware(Firmware firmware, std::function<void()> onFileServerError) = 0;
    // Stops the state polling and the file server and ends the information stream; failures are logged,
    // not passed on.
    virtual QCoro::Task<> finishFirmwareUpdate() = 0;
    // What the update publishes from the moment of listening: `started` or `rebootForMemory`, then each
    // polled state.
    virtual foundation::Stream<FirmwareUpdateInformation> firmwareUpdateInformation() const = 0;
    // Refreshes the documents folder's copy of the firmware shipped with the application.
    virtual QCoro::Task<> copyFirmwareAssetsToDocuments() = 0;
};

} // namespace domain
