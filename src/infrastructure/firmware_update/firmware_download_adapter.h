#pragma once

#include "domain/quorvane_system/firmware_update/firmware_download/remote_firmware_adapter.h"
#include "foundation/streams/stream_controller.h"
#include "infrastructure/firmware_update/local_firmware_storage.h"
#include "infrastructure/ombrix_solo/ombrix_solo_api.h"

#include <memory>

namespace infra {

// The newest firmware of a line from the cloud portal: its version, and its archive streamed into the
// line's staging folder, checked, unpacked and put in place. Progress stays at most 99 until the package
// is in place, then 100. Every failure reaches the caller once, as FirmwareErrorException(downloadError):
// thrown while the transfer starts, through the error callback after that.
class FirmwareDownloadAdapter : public domain::RemoteFirmwareAdapter
{
public:
    FirmwareDownloadAdapter(
        std::shared_ptr<OmbrixSoloApi> api, std::shared_ptr<LocalFirmwareStorage> storage);

    QCoro::Task<> downloadLatestFirmware(
        domain::FirmwareEdition edition, std::function<void(std::exception_ptr)> onError) override;
    foundation::Stream<int> progress() const override;
    QCoro::Task<domain::FirmwareVersion> getRemoteVersion(domain::FirmwareEdition edition) override;
    QCoro::Task<> cancelDownload() override;

private:
    // Shared with the callbacks of a running transfer, which may outlive the adapter.
    struct Shared
    {
        std::shared_ptr<LocalFirmwareStorage> storage;
        foundation::StreamController<int> progress { foundation::StreamMode::broadcast };
    };

    static QCoro::Task<> start(std::shared_ptr<OmbrixSoloApi> api, std::shared_ptr<Shared> shared,
        domain::FirmwareEdition edition, std::function<void(std::exception_ptr)> onError);
    static QCoro::Task<> prepare(
        std::shared_ptr<Shared> shared, domain::FirmwareEdition edition, std::function<void()> onFailure);
    static QCoro::Task<domain::FirmwareVersion> readRemoteVersion(
        std::shared_ptr<OmbrixSoloApi> api, domain::FirmwareEdition edition);

    std::shared_ptr<OmbrixSoloApi> m_api;
    std::shared_ptr<Shared> m_shared;
};

} // namespace infra
