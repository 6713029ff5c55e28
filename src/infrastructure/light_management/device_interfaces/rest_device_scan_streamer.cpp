#include "infrastructure/light_management/device_interfaces/rest_device_scan_streamer.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/attempt.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/streams/stream_controller.h"
#include "infrastructure/light_management/device_interfaces/poll_timer.h"
#include "misc/logger.h"

#include <QSet>

namespace infra {

using domain::DeviceInterface;
using domain::InterfaceScanInformation;
using LineController = foundation::StreamController<DeviceInterface>;

struct RestDeviceScanStreamer::Shared
{
    std::shared_ptr<RestDeviceScanInformationAdapter> scanInformationAdapter;
    std::shared_ptr<IDeviceRestApi> deviceApi;
    std::shared_ptr<ITaskModuleRestApi> taskModuleApi;
    std::shared_ptr<ISensorGroupRestApi> sensorGroupApi;

    foundation::OrderedMap<QString, std::shared_ptr<LineController>> controllers;
    foundation::OrderedMap<QString, DeviceInterface> followed;
    PollTimer pollTimer;
    int failedPollsInARow = 0;

    std::optional<DeviceInterface> detailed;
    std::shared_ptr<LineController> detailedController;
    PollTimer detailedTimer;
    // Tells a detailed read that finishes late whether its scan is still the one shown.
    int detailedGeneration = 0;
};

namespace {

using Shared = RestDeviceScanStreamer::Shared;
using Weak = std::weak_ptr<Shared>;

const QString communicationSection = QStringLiteral("communication");

DeviceInterface scanUpdateOf(const DeviceInterface& line, const InterfaceScanInformation& scan)
{
    return line.copyWith(std::nullopt, std::nullopt, std::nullopt, scan);
}

void publish(Shared& shared, const QString& id, const DeviceInterface& update)
{
    if (const auto* controller = shared.controllers.find(id))
        (*controller)->add(update);
}

void dropListCaches(Shared& shared)
{
    shared.deviceApi->invalidateList();
    shared.taskModuleApi->invalidateList();
    shared.sensorGroupApi->invalidateList();
}

void stopFollowing(Shared& shared, const QString& id)
{
    if (const auto* controller = shared.controllers.find(id))
        (*controller)->close();
    shared.controllers.remove(id);
    shared.followed.remove(id);
    dropListCaches(shared);
}

void closeLines(Shared& shared)
{
    shared.pollTimer.stop();
    for (const auto& [id, controller] : shared.controllers)
        controller->close();
    shared.controllers.clear();
    shared.followed.clear();
    shared.failedPollsInARow = 0;
}

void stopPolling(Shared& shared)
{
    closeLines(shared);
    dropListCaches(shared);
}

void stopDetailed(Shared& shared)
{
    shared.detailedTimer.stop();
    if (shared.detailedController)
        shared.detailedController->close();
    shared.detailedController.reset();
    shared.detailed.reset();
    ++shared.detailedGeneration;
}

void failPoll(Shared& shared, const std::exception_ptr& error)
{
    foundation::log(
        QStringLiteral("Error polling device scan"), foundation::LogLevel::exception, communicationSection);
    if (++shared.failedPollsInARow < RestDeviceScanStreamer::failedPollsToGiveUp)
        return;
    for (const auto& [id, controller] : shared.controllers)
        controller->addError(error);
    stopPolling(shared);
}

// Segment 4 of the item's "url" ("rest/mods/dali/interfaces/" + id + "/busscan") is the line id.
std::optional<QString> lineIdOfItem(const dto::Item& item)
{
    const QStringList segments = item.url.split(u'/');
    if (segments.size() < 5)
        return std::nullopt;
    return segments.at(4);
}

void publishProgress(Shared& shared, const QString& id, const dto::Item& item)
{
    DeviceInterface base = shared.followed.at(id);
    if (shared.detailed && shared.detailed->id() == id) {
        base = *shared.detailed;
        shared.followed.insert(id, base);
    }
    publish(shared, id, scanUpdateOf(base, base.scanInformation().copyWith(true, int(item.progress))));
}

// Reads the line's own scan record. When its scan is over, or in any case with `finish`, the record is the
// line's last value and its stream ends; a failed read then publishes nothing.
QCoro::Task<> readOwnRecord(std::shared_ptr<Shared> shared, QString id, bool finish)
{
    auto reading
        = foundation::attempt(shared->scanInformationAdapter->getScanInformationByDeviceInterfaceId(id));
    const foundation::Attempt<InterfaceScanInformation> scan = co_await std::move(reading);
    if (!shared->followed.contains(id))
        co_return;
    if (scan.failed()) {
        foundation::log(QStringLiteral("Error updating scan information"), foundation::LogLevel::exception,
            communicationSection);
        if (finish)
            stopFollowing(*shared, id);
        co_return;
    }
    if (!finish && scan.value->active)
        co_return;
    publish(*shared, id, scanUpdateOf(shared->followed.at(id), *scan.value));
    stopFollowing(*shared, id);
}

std::vector<QString> unlistedLines(const Shared& shared, const QSet<QString>& listed)
{
    std::vector<QString> unlisted;
    for (const QString& id : shared.followed.keys()) {
        if (!listed.contains(id))
            unlisted.push_back(id);
    }
    return unlisted;
}

QCoro::Task<> pollScanList(std::shared_ptr<Shared> shared)
{
    auto reading = foundation::attempt(shared->scanInformationAdapter->getDeviceScanInformation());
    const foundation::Attempt<dto::DeviceScan> scan = co_await std::move(reading);
    if (scan.failed()) {
        failPoll(*shared, scan.error);
        co_return;
    }
    QSet<QString> listed;
    for (const dto::Item& item : scan.value->items) {
        const std::optional<QString> id = lineIdOfItem(item);
        if (!id) {
            failPoll(*shared,
                std::make_exception_ptr(domain::DomainErrorException(domain::DomainError::unknown,
                    QStringLiteral("a scan item without a DALI line: ") + item.url)));
            co_return;
        }
        if (!shared->followed.contains(*id))
            continue;
        listed.insert(*id);
        if (item.isStarted) {
            publishProgress(*shared, *id, item);
            continue;
        }
        auto finishing = readOwnRecord(shared, *id, true);
        co_await std::move(finishing);
    }
    shared->failedPollsInARow = 0;
    // A followed line the scan list does not name: its own record tells whether its scan has ended.
    for (const QString& id : unlistedLines(*shared, listed)) {
        auto checking = readOwnRecord(shared, id, false);
        co_await std::move(checking);
    }
    if (shared->followed.isEmpty())
        stopPolling(*shared);
}

QCoro::Task<> pollDetailed(std::shared_ptr<Shared> shared)
{
    if (!shared->detailed)
        co_return;
    const int generation = shared->detailedGeneration;
    auto reading = foundation::attempt(
        shared->scanInformationAdapter->getScanInformationByDeviceInterfaceId(shared->detailed->id()));
    const foundation::Attempt<InterfaceScanInformation> scan = co_await std::move(reading);
    if (shared->detailedGeneration != generation)
        co_return;
    if (scan.failed()) {
        foundation::log(QStringLiteral("Error updating scan information"), foundation::LogLevel::exception,
            communicationSection);
        co_return;
    }
    shared->detailed = scanUpdateOf(*shared->detailed, *scan.value);
    shared->detailedController->add(*shared->detailed);
    if (!scan.value->active)
        stopDetailed(*shared);
}

// A tick's poll; none once the streamer is gone.
QCoro::Task<> pollIfAlive(Weak weak, QCoro::Task<> (*poll)(std::shared_ptr<Shared>))
{
    if (auto shared = weak.lock()) {
        auto polling = poll(std::move(shared));
        co_await std::move(polling);
    }
}

} // namespace

RestDeviceScanStreamer::RestDeviceScanStreamer(
    std::shared_ptr<RestDeviceScanInformationAdapter> scanInformationAdapter,
    std::shared_ptr<IDeviceRestApi> deviceApi, std::shared_ptr<ITaskModuleRestApi> taskModuleApi,
    std::shared_ptr<ISensorGroupRestApi> sensorGroupApi)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->scanInformationAdapter = std::move(scanInformationAdapter);
    m_shared->deviceApi = std::move(deviceApi);
    m_shared->taskModuleApi = std::move(taskModuleApi);
    m_shared->sensorGroupApi = std::move(sensorGroupApi);
}

RestDeviceScanStreamer::~RestDeviceScanStreamer()
{
    closeLines(*m_shared);
    stopDetailed(*m_shared);
}

foundation::Stream<DeviceInterface> RestDeviceScanStreamer::startDeviceScanStream(
    DeviceInterface deviceInterface)
{
    Shared& shared = *m_shared;
    const QString id = deviceInterface.id();
    const auto* controller = shared.controllers.find(id);
    if (!controller || (*controller)->isClosed()) {
        shared.followed.insert(id, std::move(deviceInterface));
        shared.controllers.insert(id, std::make_shared<LineController>());
        if (!shared.pollTimer.isRunning()) {
            Weak weak = m_shared;
            shared.pollTimer.start(pollPeriod, [weak] { return pollIfAlive(weak, &pollScanList); });
        }
    }
    return shared.controllers.at(id)->stream();
}

void RestDeviceScanStreamer::stopPollingDeviceInterface(const DeviceInterface& deviceInterface)
{
    stopFollowing(*m_shared, deviceInterface.id());
}

bool RestDeviceScanStreamer::isFollowingAnyLine() const
{
    return !m_shared->followed.isEmpty();
}

foundation::Stream<DeviceInterface> RestDeviceScanStreamer::startDetailedDeviceScanStream(
    DeviceInterface deviceInterface)
{
    Shared& shared = *m_shared;
    stopDetailed(shared);
    shared.detailed = std::move(deviceInterface);
    shared.detailedController = std::make_shared<LineController>();
    Weak weak = m_shared;
    shared.detailedTimer.start(pollPeriod, [weak] { return pollIfAlive(weak, &pollDetailed); });
    return shared.detailedController->stream();
}

void RestDeviceScanStreamer::stopDetailedDeviceScanStream()
{
    stopDetailed(*m_shared);
}

} // namespace infra
