#include "infrastructure/light_management/device_interfaces/rest_device_interface_adapter.h"

#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "foundation/async/attempt.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_source.h"
#include "foundation/streams/stream_controller.h"
#include "infrastructure/light_management/device/device_interface_records.h"
#include "infrastructure/light_management/device_interfaces/rest_gateway_update_progress_streamer.h"
#include "infrastructure/rest_api/cached_rest_api/cached_write.h"

#include <list>
#include <stdexcept>

namespace infra {

using domain::DeviceInterface;
using domain::DeviceInterfaceAdapterState;
using domain::DeviceInterfaceFirmwareUpdateProgress;

struct RestDeviceInterfaceAdapter::Shared
{
    Dependencies dependencies;
    DeviceInterfaceAdapterState currentState = DeviceInterfaceAdapterState::idle;
    foundation::StreamController<DeviceInterfaceAdapterState> states;
    std::shared_ptr<RestGatewayUpdateProgressStreamer> gatewayUpdates;
    // The followers of the scan streams handed out; ended ones are dropped at the next start.
    std::list<foundation::StreamSubscription> scanFollowers;
    foundation::StreamSubscription progressFollower;
};

namespace {

using Shared = RestDeviceInterfaceAdapter::Shared;
using Weak = std::weak_ptr<Shared>;

void setState(Shared& shared, DeviceInterfaceAdapterState state)
{
    shared.currentState = state;
    shared.states.add(state);
}

// A scan stream that ended without reporting the end of its scan (stopped, or given up after failed polls)
// leaves no scan running once no line is followed.
void scanStreamEnded(const Weak& weak)
{
    const auto shared = weak.lock();
    if (shared && shared->currentState == DeviceInterfaceAdapterState::runningDeviceScan
        && !shared->dependencies.scanStreamer->isFollowingAnyLine())
        setState(*shared, DeviceInterfaceAdapterState::idle);
}

void followScanStream(
    const std::shared_ptr<Shared>& shared, const foundation::Stream<DeviceInterface>& stream)
{
    std::erase_if(shared->scanFollowers,
        [](const foundation::StreamSubscription& follower) { return !follower.isActive(); });
    Weak weak = shared;
    auto& follower = shared->scanFollowers.emplace_back();
    follower = stream.listen(
        [weak, &follower](const DeviceInterface& line) {
            if (line.scanInformation().active)
                return;
            if (const auto alive = weak.lock()) {
                setState(*alive, DeviceInterfaceAdapterState::idle);
                follower.cancel();
            }
        },
        [weak](std::exception_ptr) { scanStreamEnded(weak); }, [weak] { scanStreamEnded(weak); });
}

void followProgress(const std::shared_ptr<Shared>& shared)
{
    const auto stream = shared->gatewayUpdates->stream();
    if (!stream)
        return;
    Weak weak = shared;
    shared->progressFollower = stream->listen(
        [weak](const DeviceInterfaceFirmwareUpdateProgress& progress) {
            const auto alive = weak.lock();
            if (!alive || !progress.isFinished)
                return;
            setState(*alive, DeviceInterfaceAdapterState::idle);
            alive->dependencies.deviceApi->invalidateAll();
            alive->progressFollower.cancel();
        },
        [weak](std::exception_ptr) {
            if (const auto alive = weak.lock())
                setState(*alive, DeviceInterfaceAdapterState::idle);
        });
}

QCoro::Task<> reloadBuildingsAfterDelay(Weak weak)
{
    auto pause = foundation::delay(RestDeviceInterfaceAdapter::buildingReloadDelay);
    co_await std::move(pause);
    std::shared_ptr<domain::BuildingRepository> buildings;
    if (const auto shared = weak.lock())
        buildings = shared->dependencies.buildingRepository;
    if (!buildings)
        co_return;
    auto reloading = buildings->reload();
    co_await std::move(reloading);
}

// The lines of the controller changed: the buildings are read again a little later, without waiting.
void reloadBuildingsLater(const std::shared_ptr<Shared>& shared)
{
    foundation::fireAndForget(reloadBuildingsAfterDelay(shared),
        QStringLiteral("building reload after a change of the DALI lines"));
}

// Every change of the lines makes the repository ask the controller from then on.
void dropHeldLines(Shared& shared)
{
    shared.dependencies.deviceInterfaceRepository->invalidate();
}

QCoro::Task<> startBusScan(
    std::shared_ptr<Shared> shared, DeviceInterface line, domain::InterfaceScanType type)
{
    dropHeldLines(*shared);
    setState(*shared, DeviceInterfaceAdapterState::runningDeviceScan);
    const bool fullScan = type == domain::InterfaceScanType::full;
    const RestDeviceInterfaceAdapter::Dependencies& clients = shared->dependencies;
    auto starting = foundation::attempt(clients.interfaceApi->startDeviceScan(line.id(), fullScan));
    const foundation::Attempt<std::monostate> started = co_await std::move(starting);
    if (started.failed()) {
        setState(*shared, DeviceInterfaceAdapterState::idle);
        std::rethrow_exception(started.error);
    }
    if (!fullScan)
        co_return;
    clients.deviceApi->invalidateByDeviceInterfaceId(line.id());
    clients.groupApi->invalidateAll();
    clients.taskModuleApi->invalidateAll();
    clients.sensorGroupApi->invalidateAll();
    clients.sceneApi->invalidateAll();
    reloadBuildingsLater(shared);
}

const domain::EthernetDeviceInterfaceDetails* ethernetDetailsOf(const DeviceInterface& line)
{
    return dynamic_cast<const domain::EthernetDeviceInterfaceDetails*>(line.details().get());
}

ManageEthernetDeviceInterfaceRequestData requestOf(const domain::EthernetDeviceInterfaceDetails& details)
{
    return { std::nullopt, details.mac().text(), domain::port(details.daliLane()) };
}

// A gateway write that failed may have changed the controller all the same (the deletions before the failing
// one, or the whole write with its answer lost), so what it touches is dropped either way.
void dropDeviceLists(Shared& shared)
{
    shared.dependencies.deviceApi->invalidateList();
}

QCoro::Task<> addGateway(std::shared_ptr<Shared> shared, ManageEthernetDeviceInterfaceRequestData gateway)
{
    dropHeldLines(*shared);
    auto posting = cached_write::thenDrop<Shared>(shared,
        shared->dependencies.interfaceApi->postEthernetDeviceInterfaces({ std::move(gateway) }),
        dropDeviceLists);
    co_await std::move(posting);
    auto settling = foundation::delay(RestDeviceInterfaceAdapter::addedGatewaySettleTime);
    co_await std::move(settling);
}

// Only gateway lanes can be taken into use.
QCoro::Task<> takeIntoUse(std::shared_ptr<Shared> shared, RestDeviceInterfaceAdapter::Interfaces interfaces)
{
    QList<ManageEthernetDeviceInterfaceRequestData> gateways;
    for (const DeviceInterface& line : interfaces) {
        const auto* details = ethernetDetailsOf(line);
        if (!details)
            throw std::invalid_argument("only gateway lanes can be taken into use");
        gateways.append(requestOf(*details));
    }
    dropHeldLines(*shared);
    auto posting = cached_write::thenDrop<Shared>(shared,
        shared->dependencies.interfaceApi->postEthernetDeviceInterfaces(std::move(gateways)),
        dropDeviceLists);
    co_await std::move(posting);
}

QCoro::Task<> deleteOneByOne(std::shared_ptr<IDeviceInterfaceRestApi> interfaceApi,
    QList<ManageEthernetDeviceInterfaceRequestData> gateways)
{
    for (const ManageEthernetDeviceInterfaceRequestData& gateway : gateways) {
        auto deleting = interfaceApi->deleteEthernetDeviceInterface(gateway);
        co_await std::move(deleting);
    }
}

QCoro::Task<> takeOutOfUse(
    std::shared_ptr<Shared> shared, QList<ManageEthernetDeviceInterfaceRequestData> gateways)
{
    dropHeldLines(*shared);
    auto deleting
        = foundation::attempt(deleteOneByOne(shared->dependencies.interfaceApi, std::move(gateways)));
    const foundation::Attempt<std::monostate> deleted = co_await std::move(deleting);
    shared->dependencies.deviceApi->invalidateAll();
    shared->dependencies.groupApi->invalidateAll();
    reloadBuildingsLater(shared);
    if (deleted.failed())
        std::rethrow_exception(deleted.error);
}

QCoro::Task<> sendToBroadcastLight(
    std::shared_ptr<Shared> shared, QString lineId, domain::LightParameter parameter, bool invalidateGroups)
{
    const RestDeviceInterfaceAdapter::Dependencies& clients = shared->dependencies;
    auto listing = clients.deviceApi->getLightList();
    const dto::LightList lights = co_await std::move(listing);
    const std::optional<QString> lightId = device_interface_records::broadcastLightIdOf(lights, lineId);
    if (!lightId)
        co_return;
    if (parameter.onState()) {
        auto switching = clients.deviceApi->putLightOnState(*lightId, parameter.onState()->on);
        co_await std::move(switching);
    }
    if (parameter.brightness()) {
        auto dimming = clients.deviceApi->putLightBrightness(*lightId, parameter.brightness()->daliValue());
        co_await std::move(dimming);
    }
    if (invalidateGroups)
        clients.groupApi->invalidateAll();
}

QCoro::Task<bool> readUpdateAvailable(std::shared_ptr<IDeviceInterfaceRestApi> interfaceApi)
{
    auto reading = interfaceApi->getDaliEthernetInterfaceUpdateList();
    const dto::DaliEthernetInterfaceUpdateList updates = co_await std::move(reading);
    co_return device_interface_records::isGatewayUpdateAvailable(updates);
}

QCoro::Task<> startGatewayUpdate(std::shared_ptr<Shared> shared)
{
    dropHeldLines(*shared);
    setState(*shared, DeviceInterfaceAdapterState::runningGatewayUpdate);
    const RestDeviceInterfaceAdapter::Dependencies& clients = shared->dependencies;
    auto ordering = foundation::attempt(clients.interfaceApi->postDaliEthernetInterfaceUpdate());
    const foundation::Attempt<std::monostate> ordered = co_await std::move(ordering);
    if (ordered.failed()) {
        setState(*shared, DeviceInterfaceAdapterState::idle);
        std::rethrow_exception(ordered.error);
    }
    if (!shared->gatewayUpdates)
        shared->gatewayUpdates
            = std::make_shared<RestGatewayUpdateProgressStreamer>(clients.interfaceApi, clients.clock);
    auto starting = foundation::attempt(shared->gatewayUpdates->start());
    const foundation::Attempt<std::monostate> started = co_await std::move(starting);
    if (started.failed()) {
        setState(*shared, DeviceInterfaceAdapterState::idle);
        std::rethrow_exception(started.error);
    }
    followProgress(shared);
}

} // namespace

RestDeviceInterfaceAdapter::RestDeviceInterfaceAdapter(Dependencies dependencies)
    : m_shared(std::make_shared<Shared>())
{
    m_shared->dependencies = std::move(dependencies);
}

foundation::Stream<DeviceInterfaceAdapterState> RestDeviceInterfaceAdapter::stateStream()
{
    return m_shared->states.stream();
}

DeviceInterfaceAdapterState RestDeviceInterfaceAdapter::currentState() const
{
    return m_shared->currentState;
}

QCoro::Task<> RestDeviceInterfaceAdapter::startScan(
    DeviceInterface deviceInterface, domain::InterfaceScanType type)
{
    return startBusScan(m_shared, std::move(deviceInterface), type);
}

void RestDeviceInterfaceAdapter::stopScan(DeviceInterface deviceInterface)
{
    m_shared->dependencies.scanStreamer->stopPollingDeviceInterface(deviceInterface);
    scanStreamEnded(m_shared);
}

QCoro::Task<foundation::Stream<DeviceInterface>> RestDeviceInterfaceAdapter::startDeviceScan(
    DeviceInterface deviceInterface)
{
    const foundation::Stream<DeviceInterface> stream
        = m_shared->dependencies.scanStreamer->startDeviceScanStream(std::move(deviceInterface));
    followScanStream(m_shared, stream);
    co_return stream;
}

QCoro::Task<foundation::Stream<DeviceInterface>> RestDeviceInterfaceAdapter::startDetailedDeviceScan(
    DeviceInterface deviceInterface)
{
    co_return m_shared->dependencies.scanStreamer->startDetailedDeviceScanStream(std::move(deviceInterface));
}

QCoro::Task<> RestDeviceInterfaceAdapter::stopDetailedDeviceScan()
{
    m_shared->dependencies.scanStreamer->stopDetailedDeviceScanStream();
    co_return;
}

QCoro::Task<> RestDeviceInterfaceAdapter::addDeviceInterfaceByIpMacAndLane(
    domain::MAC mac, domain::IP ip, domain::DaliLane lane)
{
    return addGateway(m_shared, { ip.text(), mac.text(), domain::port(lane) });
}

QCoro::Task<> RestDeviceInterfaceAdapter::markAsInUse(Interfaces interfaces)
{
    return takeIntoUse(m_shared, std::move(interfaces));
}

QCoro::Task<> RestDeviceInterfaceAdapter::markAsNotInUse(Interfaces interfaces)
{
    QList<ManageEthernetDeviceInterfaceRequestData> gateways;
    for (const DeviceInterface& line : interfaces) {
        if (const auto* details = ethernetDetailsOf(line))
            gateways.append(requestOf(*details));
    }
    return takeOutOfUse(m_shared, std::move(gateways));
}

QCoro::Task<> RestDeviceInterfaceAdapter::broadcastLightParameter(
    DeviceInterface deviceInterface, domain::LightParameter parameter, bool invalidateGroups)
{
    return sendToBroadcastLight(m_shared, deviceInterface.id(), std::move(parameter), invalidateGroups);
}

QCoro::Task<bool> RestDeviceInterfaceAdapter::isFirmwareUpdateAvailable()
{
    return readUpdateAvailable(m_shared->dependencies.interfaceApi);
}

QCoro::Task<> RestDeviceInterfaceAdapter::updateFirmwares()
{
    return startGatewayUpdate(m_shared);
}

std::optional<foundation::Stream<DeviceInterfaceFirmwareUpdateProgress>>
RestDeviceInterfaceAdapter::updateProgress()
{
    if (!m_shared->gatewayUpdates)
        return std::nullopt;
    return m_shared->gatewayUpdates->stream();
}

void RestDeviceInterfaceAdapter::stopUpdateProgress()
{
    if (m_shared->gatewayUpdates)
        m_shared->gatewayUpdates->stop();
    setState(*m_shared, DeviceInterfaceAdapterState::idle);
}

} // namespace infra
