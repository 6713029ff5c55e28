#pragma once

#include "domain/quorvane_system/firmware_update/firmware.h"
#include "domain/quorvane_system/firmware_update/firmware_update_information.h"
#include "foundation/streams/stream.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace domain {

class LocalFirmwareStorage;
class QuorvaneConnectionAdapter;
class QuorvaneFirmwareUpdateAdapter;
class QuorvaneManagementAdapter;

// Whether the connected controller can or must get a newer firmware, and the update itself.
// Every operation needs a connected controller (std::logic_error otherwise).
class QuorvaneFirmwareUpdateService
{
public:
    QuorvaneFirmwareUpdateService(std::shared_ptr<LocalFirmwareStorage> localFirmwareStorage,
        std::shared_ptr<QuorvaneConnectionAdapter> connectionAdapter,
        std::shared_ptr<QuorvaneFirmwareUpdateAdapter> firmwareUpdateAdapter,
        std::shared_ptr<QuorvaneManagementAdapter> managementAdapter);

    // The invalid version when the controller reported none.
    FirmwareVersion getCurrentFirmwareVersion() const;
    // The package on this computer for the line of the controller's firmware.
    QCoro::Task<Firmware> getLatestFirmware();
    QCoro::Task<bool> updateAvailable();
    // None for a firmware of the `unknown` line: no mandatory version is known for it.
    std::optional<FirmwareVersion> getMandatoryVersion() const;
    // The package on this computer reaches the mandatory version.
    QCoro::Task<bool> mandatoryUpdateAvailable();
    // The controller runs a firmware below the mandatory version.
    QCoro::Task<bool> mandatoryUpdateNeeded();
    QCoro::Task<> updateFirmware(std::function<void()> onFileServerError);
    // What the update reports from the moment of listening, until it is finished.
    foundation::Stream<FirmwareUpdateInformation> firmwareUpdateInformation() const;
    QCoro::Task<> finishFirmwareUpdate();
    QCoro::Task<FirmwareUpdateInformation> getFirmwareUpdateState();
    // The controller restarts and the session ends.
    QCoro::Task<> reboot();

private:
    std::shared_ptr<LocalFirmwareStorage> m_localFirmwareStorage;
    std::shared_ptr<QuorvaneConnectionAdapter> m_connectionAdapter;
    std::shared_ptr<QuorvaneFirmwareUpdateAdapter> m_firmwareUpdateAdapter;
    std::shared_ptr<QuorvaneManagementAdapter> m_managementAdapter;
};

} // namespace domain
