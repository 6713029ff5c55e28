#include "application/quorvane_system/firmware_update/firmware_download_cubit.h"

#include "domain/quorvane_system/firmware_update/firmware_download/quorvane_firmware_download_service.h"
#include "foundation/async/attempt.h"

#include <QPointer>

namespace app {
namespace {

using domain::FirmwareEdition;
using domain::FirmwareVersion;

constexpr int finishedPercent = 100;

QString versionText(const FirmwareVersion& version)
{
    return version == FirmwareVersion::invalid() ? QStringLiteral("-") : version.toString();
}

FirmwareAvailability wifiAvailability(const FirmwareVersion& local, const FirmwareVersion& remote)
{
    return FirmwareAvailability(versionText(local), versionText(remote), remote.isNewerThan(local));
}

// Any valid offer is newer than no Apex firmware at all; no offer is never newer.
FirmwareAvailability apexAvailability(const FirmwareVersion& local, const FirmwareVersion& remote)
{
    const bool offered = remote != FirmwareVersion::invalid();
    const bool newer = offered && (local == FirmwareVersion::invalid() || remote.isNewerThan(local));
    return FirmwareAvailability(versionText(local), versionText(remote), newer);
}

struct Versions
{
    FirmwareAvailability wifi;
    FirmwareAvailability apex;
};

QCoro::Task<Versions> readVersions(std::shared_ptr<domain::QuorvaneFirmwareDownloadService> service)
{
    const FirmwareVersion localWifi = co_await service->getLocallyAvailableVersion(FirmwareEdition::wifi);
    const FirmwareVersion remoteWifi = co_await service->getRemoteVersion(FirmwareEdition::wifi);
    const FirmwareVersion localApex = co_await service->getLocallyAvailableVersion(FirmwareEdition::apex);
    const FirmwareVersion remoteApex = co_await service->getRemoteVersion(FirmwareEdition::apex);
    co_return Versions { wifiAvailability(localWifi, remoteWifi), apexAvailability(localApex, remoteApex) };
}

} // namespace

FirmwareDownloadCubit::FirmwareDownloadCubit(std::shared_ptr<domain::QuorvaneFirmwareDownloadService> service)
    : Cubit(FirmwareDownloadState(FirmwareDownloadState::Initial {}))
    , m_service(std::move(service))
{
    m_progress = m_service->progress().listen([this](const int& percent) { handleProgress(percent); });
}

QCoro::Task<> FirmwareDownloadCubit::getAllAvailableVersions()
{
    emit(FirmwareDownloadState(FirmwareDownloadState::CheckingVersions {}));
    QPointer self(this);
    auto reading = foundation::attempt(readVersions(m_service));
    const foundation::Attempt<Versions> versions = co_await std::move(reading);
    if (!self)
        co_return;
    if (versions.failed())
        emit(FirmwareDownloadState(FirmwareDownloadState::VersionCheckFailed {}));
    else
        emit(FirmwareDownloadState(
            FirmwareDownloadState::AvailableVersions { versions.value->wifi, versions.value->apex }));
}

QCoro::Task<> FirmwareDownloadCubit::downloadLatestWifiFirmware()
{
    return download(FirmwareEdition::wifi);
}

QCoro::Task<> FirmwareDownloadCubit::downloadLatestApexFirmware()
{
    return download(FirmwareEdition::apex);
}

QCoro::Task<> FirmwareDownloadCubit::cancelDownload()
{
    m_followsProgress = false;
    QPointer self(this);
    co_await m_service->cancelDownload();
    if (self)
        reset();
}

QCoro::Task<> FirmwareDownloadCubit::retryLastDownload()
{
    if (m_lastDownload)
        co_await download(*m_lastDownload);
}

QCoro::Task<> FirmwareDownloadCubit::deleteDownloads()
{
    QPointer self(this);
    co_await m_service->deleteAllDownloads();
    if (!self)
        co_return;
    reset();
    co_await getAllAvailableVersions();
}

void FirmwareDownloadCubit::reset()
{
    emit(FirmwareDownloadState(FirmwareDownloadState::Initial {}));
}

void FirmwareDownloadCubit::close()
{
    m_progress.cancel();
    Cubit::close();
}

QCoro::Task<> FirmwareDownloadCubit::download(FirmwareEdition edition)
{
    m_lastDownload = edition;
    m_followsProgress = true;
    QPointer self(this);
    // Progress comes posted, the error at once: values still queued when the transfer fails must not
    // cover the failure.
    auto onError = [self](std::exception_ptr) {
        if (!self || !self->m_followsProgress)
            return;
        self->m_followsProgress = false;
        self->emit(FirmwareDownloadState(FirmwareDownloadState::DownloadOrInstallFailed {}));
    };
    auto downloading = foundation::attempt(m_service->downloadLatestFirmware(edition, std::move(onError)));
    const auto outcome = co_await std::move(downloading);
    if (outcome.failed() && self)
        emit(FirmwareDownloadState(FirmwareDownloadState::DownloadOrInstallFailed {}));
}

void FirmwareDownloadCubit::handleProgress(int percent)
{
    if (!m_followsProgress)
        return;
    if (percent == finishedPercent)
        emit(FirmwareDownloadState(FirmwareDownloadState::DownloadFinished {}));
    else
        emit(FirmwareDownloadState(FirmwareDownloadState::Downloading { percent }));
}

} // namespace app
