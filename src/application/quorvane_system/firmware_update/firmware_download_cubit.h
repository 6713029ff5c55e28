#pragma once

#include "application/quorvane_system/firmware_update/firmware_download_state.h"
#include "domain/quorvane_system/firmware_update/firmware_edition.h"
#include "foundation/state/cubit.h"
#include "foundation/streams/stream_subscription.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace domain {
class QuorvaneFirmwareDownloadService;
}

namespace app {

// Keeps the controller firmware stored on this computer up to date with the portal's, independently of
// any controller: compares the versions of both lines, downloads, cancels, retries and deletes downloads.
class FirmwareDownloadCubit : public foundation::Cubit<FirmwareDownloadState>
{
public:
    explicit FirmwareDownloadCubit(std::shared_ptr<domain::QuorvaneFirmwareDownloadService> service);

    // Every failure of the check ends in `versionCheckFailed`.
    QCoro::Task<> getAllAvailableVersions();
    // No state until the first progress value; a failure of any kind ends in `downloadOrInstallFailed`.
    QCoro::Task<> downloadLatestWifiFirmware();
    QCoro::Task<> downloadLatestApexFirmware();
    // The transfer stops at once; no progress of it is shown any more.
    QCoro::Task<> cancelDownload();
    // Offered only after a download was started.
    QCoro::Task<> retryLastDownload();
    QCoro::Task<> deleteDownloads();
    void reset();
    void close() override;

private:
    QCoro::Task<> download(domain::FirmwareEdition edition);
    void handleProgress(int percent);

    std::shared_ptr<domain::QuorvaneFirmwareDownloadService> m_service;
    foundation::StreamSubscription m_progress;
    std::optional<domain::FirmwareEdition> m_lastDownload;
    // False from a cancel until the next download starts: values of the stopped transfer are dropped.
    bool m_followsProgress = false;
};

} // namespace app
