#include "domain/quorvane_system/firmware_update/firmware_download/quorvane_firmware_download_service.h"

#include "domain/quorvane_system/firmware_update/firmware_download/remote_firmware_adapter.h"
#include "domain/quorvane_system/firmware_update/local_firmware_storage.h"

namespace domain {
namespace {

QCoro::Task<> deleteBothLines(std::shared_ptr<LocalFirmwareStorage> storage)
{
    co_await storage->deleteDownloadedUpdateFiles(FirmwareEdition::wifi);
    co_await storage->deleteDownloadedUpdateFiles(FirmwareEdition::apex);
}

} // namespace

QuorvaneFirmwareDownloadService::QuorvaneFirmwareDownloadService(
    std::shared_ptr<LocalFirmwareStorage> localFirmwareStorage, std::shared_ptr<RemoteFirmwareAdapter> remote)
    : m_localFirmwareStorage(std::move(localFirmwareStorage))
    , m_remote(std::move(remote))
{
}

QCoro::Task<> QuorvaneFirmwareDownloadService::downloadLatestFirmware(
    FirmwareEdition edition, std::function<void(std::exception_ptr)> onError)
{
    return m_remote->downloadLatestFirmware(edition, std::move(onError));
}

foundation::Stream<int> QuorvaneFirmwareDownloadService::progress() const
{
    return m_remote->progress();
}

QCoro::Task<FirmwareVersion> QuorvaneFirmwareDownloadService::getRemoteVersion(FirmwareEdition edition)
{
    return m_remote->getRemoteVersion(edition);
}

QCoro::Task<FirmwareVersion> QuorvaneFirmwareDownloadService::getLocallyAvailableVersion(
    FirmwareEdition edition)
{
    return m_localFirmwareStorage->getHighestLocalVersion(edition);
}

QCoro::Task<> QuorvaneFirmwareDownloadService::deleteAllDownloads()
{
    return deleteBothLines(m_localFirmwareStorage);
}

QCoro::Task<> QuorvaneFirmwareDownloadService::cancelDownload()
{
    return m_remote->cancelDownload();
}

} // namespace domain
