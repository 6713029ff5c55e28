#pragma once

#include "domain/quorvane_system/firmware_update/firmware_version.h"
#include "foundation/streams/stream.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>

namespace domain {

// The maker's portal, where new firmware comes from.
class RemoteFirmwareAdapter
{
public:
    virtual ~RemoteFirmwareAdapter() = default;

    // Downloads the newest firmware of the line into the download folder; every failure becomes
    // FirmwareErrorException(downloadError), also the one handed to `onError` while the transfer runs.
    virtual QCoro::Task<> downloadLatestFirmware(
        FirmwareEdition edition, std::function<void(std::exception_ptr)> onError)
        = 0;
    // Download progress in percent.
    virtual foundation::Stream<int> progress() const = 0;
    // The invalid version when the portal names none.
    virtual QCoro::Task<FirmwareVersion> getRemoteVersion(FirmwareEdition edition) = 0;
    virtual QCoro::Task<> cancelDownload() = 0;
};

} // namespace domain
