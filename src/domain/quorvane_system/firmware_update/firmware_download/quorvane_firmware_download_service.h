#pragma once

#include "domain/quorvane_system/firmware_update/firmware_version.h"
#include "foundation/streams/stream.h"

#include <QCoro/QCoroTask>

#include <exception>
#include <functional>
#include <memory>

namespace domain {

class LocalFirmwareStorage;
class RemoteFirmwareAdapter;

// Firmware from the maker's portal and the versions on the portal and on this computer.
class QuorvaneFirmwareDownloadService
{
public:
    QuorvaneFirmwareDownloadService(std::shared_ptr<LocalFirmwareStorage> localFirmwareStorage,
        std::shared_ptr<RemoteFirmwareAdapter> remote);

    // Fails with FirmwareErrorException(downloadError).
    QCoro::Task<> downloadLatestFirmware(
        FirmwareEdition edition, std::function<void(std::exception_ptr)> onError);
    foundation::Stream<int> progress() const;
    // The invalid version when the portal names none.
    QCoro::Task<FirmwareVersion> getRemoteVersion(FirmwareEdition edition);
    // The highest version stored on this computer for the line; the invalid version when there is none.
    QCoro::Task<FirmwareVersion> getLocallyAvailableVersion(FirmwareEdition edition);
    // The Wi-Fi line's downloads first, then the apex line's.
    QCoro::Task<> deleteAllDownloads();
    QCoro::Task<> cancelDownload();

private:
    std::shared_ptr<LocalFirmwareStorage> m_localFirmwareStorage;
    std::shared_ptr<RemoteFirmwareAdapter> m_remote;
};

} // namespace domain
