#pragma once

#include "domain/quorvane_system/firmware_update/firmware.h"

#include <QCoro/QCoroTask>

namespace domain {

// The firmware packages on this computer, downloaded or shipped with the application.
class LocalFirmwareStorage
{
public:
    virtual ~LocalFirmwareStorage() = default;

    // The newest Wi-Fi firmware for `wifi`, the apex firmware for any other edition; Firmware::absent()
    // when there is none.
    virtual QCoro::Task<Firmware> getFirmware(FirmwareEdition edition) = 0;
    // The invalid version when there is none.
    virtual QCoro::Task<FirmwareVersion> getHighestLocalVersion(FirmwareEdition edition) = 0;
    virtual QCoro::Task<> deleteDownloadedUpdateFiles(FirmwareEdition edition) = 0;
};

} // namespace domain
