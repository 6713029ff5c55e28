#include "infrastructure/firmware_update/rest_quorvane_firmware_update_adapter.h"

#include "foundation/async/attempt.h"
#include "foundation/async/exception_text.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_source.h"
#include "infrastructure/firmware_update/firmware_package_files.h"
#include "misc/logger.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUrl>

namespace infra {
namespace {

using namespace std::chrono_literals;
using domain::FirmwareUpdateInformation;
using domain::FirmwareUpdateStateEnum;

const QString logSection = QStringLiteral("firmware update");
// Room the controller needs beside the package to install it.
constexpr qint64 installReserveKb = 6000;
constexpr auto apexPollingDuration = 3s;
constexpr auto wifiPollingDuration = 11s;

foundation::LogLevel levelOf(FirmwareUpdateStateEnum state)
{
    return state == FirmwareUpdateStateEnum::flashing || state == FirmwareUpdateStateEnum::error
        ? foundation::LogLevel::warning
        : foundation::LogLevel::info;
}

// 128 random bits as hexadecimal digits: the path segment only the update's address carries.
QString randomToken()
{
    QByteArray bits(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bits.data()), 4);
    return QString::fromLatin1(bits.toHex());
}

// The package's folder and files, from the description file's path.
FileServerSettings packageOf(const domain::Firmware& firmware)
{
    const QFileInfo description(QUrl::fromPercentEncoding(firmware.jsonFileUri().toUtf8()));
    FileServerSettings settings;
    settings.folder = description.absolutePath();
    const QStringList names = QDir(settings.folder).entryList(QDir::Files, QDir::Name);
    for (const QString& name : names) {
        if (FirmwarePackageFiles::isPackageFile(name))
            settings.files.append(name);
    }
    return settings;
}

QCoro::Task<std::optional<QString>> sourceAddressTowards(
    std::shared_ptr<SourceIpAddressResolver> resolver, QString controllerIp)
{
    if (controllerIp.isEmpty())
        co_return std::nullopt;
    co_return co_await resolver->resolveSourceIpAddress(std::move(controllerIp));
}

} // namespace

RestQuorvaneFirmwareUpdateAdapter::RestQuorvaneFirmwareUpdateAdapter(Dependencies dependencies)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->dependencies = std::move(dependencies);
}

RestQuorvaneFirmwareUpdateAdapter::~RestQuorvaneFirmwareUpdateAdapter()
{
    stopPolling(*m_shared);
}

QCoro::Task<domain::FirmwareUpdateInformation>
RestQuorvaneFirmwareUpdateAdapter::getFirmwareUpdateInformation(bool increasedTimeout)
{
    return readInformation(m_shared, increasedTimeout);
}

QCoro::Task<domain::FirmwareUpdateInformation> RestQuorvaneFirmwareUpdateAdapter::readInformation(
    std::shared_ptr<Shared> shared, bool increasedTimeout)
{
    const std::optional<dto::OtaUpdate> record
        = co_await readRecord(shared->dependencies.systemApi, increasedTimeout);
    const FirmwareUpdateStateEnum state
        = record ? record->getLastUpdateMessage() : FirmwareUpdateStateEnum::error;
    logState(state);
    co_return informationOf(*shared, state);
}

QCoro::Task<std::optional<dto::OtaUpdate>> RestQuorvaneFirmwareUpdateAdapter::readRecord(
    std::shared_ptr<ISystemRestApi> systemApi, bool increasedTimeout)
{
    auto reading = foundation::attempt(systemApi->getOtaUpdate(increasedTimeout));
    const foundation::Attempt<dto::OtaUpdate> update = co_await std::move(reading);
    if (update.failed()) {
        foundation::log(foundation::exceptionText(update.error), foundation::LogLevel::exception, logSection);
        co_return std::nullopt;
    }
    co_return *update.value;
}

void RestQuorvaneFirmwareUpdateAdapter::logState(FirmwareUpdateStateEnum state)
{
    foundation::log(
        QStringLiteral("Firmware update state: ") + domain::toText(state), levelOf(state), logSection);
}

QCoro::Task<std::optional<qint64>> RestQuorvaneFirmwareUpdateAdapter::getFreeMemoryInKb()
{
    return readFreeMemory(m_shared->dependencies.systemApi);
}

QCoro::Task<std::optional<qint64>> RestQuorvaneFirmwareUpdateAdapter::readFreeMemory(
    std::shared_ptr<ISystemRestApi> systemApi)
{
    auto reading = foundation::attempt(systemApi->getSystemInformation());
    const auto information = co_await std::move(reading);
    if (information.failed()) {
        foundation::log(
            foundation::exceptionText(information.error), foundation::LogLevel::exception, logSection);
        co_return std::nullopt;
    }
    const auto& os = information.value->operatingSystem;
    // The record reads a missing figure as 0, and no running controller has nothing free.
    if (!os || !os->memory || os->memory->freeKb <= 0)
        co_return std::nullopt;
    co_return os->memory->freeKb;
}

QCoro::Task<> RestQuorvaneFirmwareUpdateAdapter::updateFirmware(
    domain::Firmware firmware, std::function<void()> onFileServerError)
{
    return start(m_shared, std::move(firmware), std::move(onFileServerError));
}

QCoro::Task<> RestQuorvaneFirmwareUpdateAdapter::start(
    std::shared_ptr<Shared> shared, domain::Firmware firmware, std::function<void()> onFileServerError)
{
    const std::chrono::milliseconds period = firmware.version().edition() == domain::FirmwareEdition::apex
        ? std::chrono::milliseconds(apexPollingDuration)
        : std::chrono::milliseconds(wifiPollingDuration);
    const std::optional<qint64> freeKb = co_await readFreeMemory(shared->dependencies.systemApi);
    // Unknown free memory is no reason to restart the controller: the update does not start.
    if (!freeKb) {
        foundation::log(QStringLiteral("The free memory of the controller cannot be read."),
            foundation::LogLevel::warning, logSection);
        publish(*shared, FirmwareUpdateStateEnum::error);
        co_return;
    }
    if (firmware.size() + installReserveKb >= *freeKb) {
        foundation::log(QStringLiteral("Application restart needed to install firmware update."),
            foundation::LogLevel::info, logSection);
        shared->information.add(FirmwareUpdateInformation(FirmwareUpdateStateEnum::rebootForMemory));
        foundation::fireAndForget(
            shared->dependencies.managementAdapter->reboot(), QStringLiteral("restart for memory"));
        co_return;
    }
    foundation::log(QStringLiteral("No application restart needed. Installing firmware..."),
        foundation::LogLevel::info, logSection);
    shared->information.add(FirmwareUpdateInformation(FirmwareUpdateStateEnum::started));
    foundation::fireAndForget(upload(shared, std::move(firmware), period, std::move(onFileServerError)),
        QStringLiteral("firmware upload"));
}

QCoro::Task<> RestQuorvaneFirmwareUpdateAdapter::upload(std::shared_ptr<Shared> shared,
    domain::Firmware firmware, std::chrono::milliseconds period, std::function<void()> onFileServerError)
{
    const QString controllerIp = shared->dependencies.controllerIp();
    const std::optional<QString> source
        = co_await sourceAddressTowards(shared->dependencies.sourceIpAddressResolver, controllerIp);
    if (!source) {
        foundation::log(QStringLiteral("Could not retrieve IP address of network adapter"),
            foundation::LogLevel::warning, logSection);
        co_await giveUp(shared);
        co_return;
    }
    FileServerSettings settings = packageOf(firmware);
    settings.listenAddress = QHostAddress(*source);
    settings.port = shared->dependencies.port;
    settings.controllerAddress = QHostAddress(controllerIp);
    settings.token = randomToken();
    const QString description
        = QFileInfo(QUrl::fromPercentEncoding(firmware.jsonFileUri().toUtf8())).fileName();
    auto starting = foundation::attempt(
        shared->dependencies.fileServer->startServerInIsolate(settings, std::move(onFileServerError)));
    const auto started = co_await std::move(starting);
    if (started.failed() || shared->information.isClosed()) {
        if (started.failed())
            foundation::log(
                foundation::exceptionText(started.error), foundation::LogLevel::exception, logSection);
        co_await giveUp(shared);
        co_return;
    }
    // What the controller shows before the order belongs to an earlier update.
    const std::optional<dto::OtaUpdate> before = co_await readRecord(shared->dependencies.systemApi, true);
    if (!before || shared->information.isClosed()) {
        co_await giveUp(shared);
        co_return;
    }
    shared->messageBeforeOrder = before->lastUpdateMessage;
    dto::OtaUpdate order;
    order.updateInfoUrl = QStringLiteral("http://") + *source + u':' + QString::number(settings.port) + u'/'
        + settings.token + u'/' + QString::fromUtf8(QUrl::toPercentEncoding(description));
    order.currentSystemVersion = QString();
    auto putting = foundation::attempt(shared->dependencies.systemApi->putOtaUpdate(order));
    const auto put = co_await std::move(putting);
    if (put.failed()) {
        foundation::log(foundation::exceptionText(put.error), foundation::LogLevel::exception, logSection);
        co_await giveUp(shared);
        co_return;
    }
    if (!shared->information.isClosed())
        startPolling(shared, period);
}

QCoro::Task<> RestQuorvaneFirmwareUpdateAdapter::giveUp(std::shared_ptr<Shared> shared)
{
    publish(*shared, FirmwareUpdateStateEnum::error);
    stopPolling(*shared);
    auto stopping = foundation::attempt(shared->dependencies.fileServer->stopServerInIsolate());
    const auto stopped = co_await std::move(stopping);
    if (stopped.failed())
        foundation::log(
            foundation::exceptionText(stopped.error), foundation::LogLevel::exception, logSection);
}

void RestQuorvaneFirmwareUpdateAdapter::startPolling(
    const std::shared_ptr<Shared>& shared, std::chrono::milliseconds period)
{
    shared->polling = true;
    shared->deadline = QDeadlineTimer(foundation::TimeSource::scaled(shared->dependencies.deadline));
    if (!shared->pollTimer) {
        shared->pollTimer = std::make_unique<QTimer>();
        foundation::TimeSource::setInterval(*shared->pollTimer, period);
        std::weak_ptr<Shared> weak = shared;
        QObject::connect(shared->pollTimer.get(), &QTimer::timeout, [weak] {
            if (const auto alive = weak.lock())
                poll(alive);
        });
        shared->pollTimer->start();
    }
    poll(shared);
}

void RestQuorvaneFirmwareUpdateAdapter::poll(const std::shared_ptr<Shared>& shared)
{
    if (!shared->polling) {
        stopPolling(*shared);
        return;
    }
    if (shared->deadline.hasExpired()) {
        foundation::log(QStringLiteral("The firmware update did not finish in time."),
            foundation::LogLevel::warning, logSection);
        foundation::fireAndForget(giveUp(shared), QStringLiteral("firmware update deadline"));
        return;
    }
    // A slow answer never lets reads queue up behind one another.
    if (shared->pollInFlight)
        return;
    shared->pollInFlight = true;
    foundation::fireAndForget(pollOnce(shared), QStringLiteral("firmware update poll"));
}

QCoro::Task<> RestQuorvaneFirmwareUpdateAdapter::pollOnce(std::shared_ptr<Shared> shared)
{
    const std::optional<dto::OtaUpdate> record = co_await readRecord(shared->dependencies.systemApi, true);
    shared->pollInFlight = false;
    FirmwareUpdateStateEnum state = record ? record->getLastUpdateMessage() : FirmwareUpdateStateEnum::error;
    if (record && stillBeforeOrder(*shared, *record)) {
        foundation::log(
            QStringLiteral("The controller has not taken the order yet: ") + record->lastUpdateMessage,
            foundation::LogLevel::info, logSection);
        state = FirmwareUpdateStateEnum::idle;
    }
    logState(state);
    if (shared->polling)
        shared->information.add(informationOf(*shared, state));
}

bool RestQuorvaneFirmwareUpdateAdapter::stillBeforeOrder(Shared& shared, const dto::OtaUpdate& record)
{
    if (!shared.messageBeforeOrder)
        return false;
    // Once the message has changed, even the same text again is this update's.
    if (record.lastUpdateMessage == *shared.messageBeforeOrder)
        return true;
    shared.messageBeforeOrder.reset();
    return false;
}

void RestQuorvaneFirmwareUpdateAdapter::stopPolling(Shared& shared)
{
    shared.polling = false;
    // The timer may be the one whose tick got here: it goes once its signal is done.
    if (QTimer* timer = shared.pollTimer.release()) {
        timer->stop();
        timer->deleteLater();
    }
}

void RestQuorvaneFirmwareUpdateAdapter::publish(Shared& shared, FirmwareUpdateStateEnum state)
{
    shared.information.add(informationOf(shared, state));
}

FirmwareUpdateInformation RestQuorvaneFirmwareUpdateAdapter::informationOf(
    const Shared& shared, FirmwareUpdateStateEnum state)
{
    return FirmwareUpdateInformation(
        state, static_cast<double>(shared.dependencies.fileServer->servedKilobytes()));
}

QCoro::Task<> RestQuorvaneFirmwareUpdateAdapter::finishFirmwareUpdate()
{
    return finish(m_shared);
}

QCoro::Task<> RestQuorvaneFirmwareUpdateAdapter::finish(std::shared_ptr<Shared> shared)
{
    stopPolling(*shared);
    auto stopping = foundation::attempt(shared->dependencies.fileServer->stopServerInIsolate());
    const auto stopped = co_await std::move(stopping);
    if (stopped.failed())
        foundation::log(
            foundation::exceptionText(stopped.error), foundation::LogLevel::exception, logSection);
    shared->information.close();
}

foundation::Stream<domain::FirmwareUpdateInformation>
RestQuorvaneFirmwareUpdateAdapter::firmwareUpdateInformation() const
{
    return m_shared->information.stream();
}

QCoro::Task<> RestQuorvaneFirmwareUpdateAdapter::copyFirmwareAssetsToDocuments()
{
    return m_shared->dependencies.localFirmwareStorage->copyFirmwareAssetsToApplicationDocuments();
}

} // namespace infra
