#include "infrastructure/firmware_update/firmware_download_adapter.h"

#include "domain/quorvane_system/firmware_update/firmware_error_exception.h"
#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "foundation/async/fire_and_forget.h"
#include "infrastructure/firmware_update/firmware_version_parser.h"
#include "misc/logger.h"

#include <algorithm>

namespace infra {
namespace {

using domain::FirmwareEdition;

// Until the package is in place the transfer may report at most this.
constexpr int lastTransferPercent = 99;

QCoro::Task<> transfer(std::shared_ptr<OmbrixSoloApi> api, FirmwareEdition edition, QString archivePath,
    DownloadCallbacks callbacks)
{
    co_await api->downloadFirmware(edition, std::move(archivePath), std::move(callbacks));
}

QCoro::Task<dto::RestFirmwareVersion> versionRecord(
    std::shared_ptr<OmbrixSoloApi> api, FirmwareEdition edition)
{
    co_return co_await api->getWifiFirmwareVersion(edition);
}

std::exception_ptr downloadError()
{
    return std::make_exception_ptr(domain::FirmwareErrorException(domain::FirmwareError::downloadError));
}

} // namespace

FirmwareDownloadAdapter::FirmwareDownloadAdapter(
    std::shared_ptr<OmbrixSoloApi> api, std::shared_ptr<LocalFirmwareStorage> storage)
    : m_api(std::move(api))
    , m_shared(std::make_shared<Shared>())
{
    m_shared->storage = std::move(storage);
}

QCoro::Task<> FirmwareDownloadAdapter::downloadLatestFirmware(
    FirmwareEdition edition, std::function<void(std::exception_ptr)> onError)
{
    return start(m_api, m_shared, edition, std::move(onError));
}

QCoro::Task<> FirmwareDownloadAdapter::start(std::shared_ptr<OmbrixSoloApi> api,
    std::shared_ptr<Shared> shared, FirmwareEdition edition, std::function<void(std::exception_ptr)> onError)
{
    const QString archivePath = co_await shared->storage->getFirmwareDownloadZipPath(edition);
    // The transfer, the checks and the unpacking each may fail; the caller hears of the first only.
    auto reported = std::make_shared<bool>(false);
    std::function<void()> fail = [onError, reported] {
        if (!std::exchange(*reported, true))
            onError(downloadError());
    };
    DownloadCallbacks callbacks {
        .onDone = [shared, edition, fail] { foundation::fireAndForget(prepare(shared, edition, fail)); },
        .onProgress = [shared](int percent) { shared->progress.add(std::min(percent, lastTransferPercent)); },
        .onError = [fail](std::exception_ptr) { fail(); },
    };
    auto transferring = foundation::attempt(transfer(api, edition, archivePath, std::move(callbacks)));
    const auto started = co_await std::move(transferring);
    if (started.failed())
        std::rethrow_exception(downloadError());
}

QCoro::Task<> FirmwareDownloadAdapter::prepare(
    std::shared_ptr<Shared> shared, FirmwareEdition edition, std::function<void()> onFailure)
{
    auto preparing = foundation::attempt(shared->storage->prepareDownloadedFirmware(edition));
    const auto prepared = co_await std::move(preparing);
    if (prepared.failed()) {
        foundation::log(foundation::exceptionText(prepared.error), foundation::LogLevel::exception,
            QStringLiteral("firmware download"));
        onFailure();
        co_return;
    }
    shared->progress.add(100);
}

foundation::Stream<int> FirmwareDownloadAdapter::progress() const
{
    return m_shared->progress.stream();
}

QCoro::Task<domain::FirmwareVersion> FirmwareDownloadAdapter::getRemoteVersion(FirmwareEdition edition)
{
    return readRemoteVersion(m_api, edition);
}

QCoro::Task<domain::FirmwareVersion> FirmwareDownloadAdapter::readRemoteVersion(
    std::shared_ptr<OmbrixSoloApi> api, FirmwareEdition edition)
{
    auto reading = foundation::attempt(versionRecord(std::move(api), edition));
    const auto record = co_await std::move(reading);
    if (record.failed())
        std::rethrow_exception(downloadError());
    const QString text = record.value->version.value_or(QString());
    if (text.isEmpty())
        co_return domain::FirmwareVersion::invalid();
    co_return FirmwareVersionParser::fromFirmwareStrings(edition, text);
}

QCoro::Task<> FirmwareDownloadAdapter::cancelDownload()
{
    m_api->cancelCurrentDownload();
    co_return;
}

} // namespace infra
