#include "infrastructure/light_management/device_interfaces/rest_device_interface_repository.h"

#include "domain/light_management/device_interface/uart_device_interface_details.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/attempt.h"
#include "infrastructure/light_management/device/device_interface_records.h"
#include "infrastructure/rest_api/aggregated_group/all_results.h"
#include "infrastructure/rest_api/cached_rest_api/configuration_map.h"
#include "misc/logger.h"

#include <QHash>

#include <functional>

namespace infra {
namespace {

using namespace device_interface_records;
using domain::DeviceInterface;
using Interfaces = foundation::OrderedSet<DeviceInterface>;
using Ids = std::optional<foundation::OrderedSet<QString>>;
using Details = std::shared_ptr<const domain::DeviceInterfaceDetails>;
using Held = RestDeviceInterfaceRepository::Held;

// What a read uses; the reading coroutines hold it by value, so they may outlive the repository.
struct Sources
{
    std::shared_ptr<IDeviceInterfaceRestApi> interfaceApi;
    std::shared_ptr<domain::QuorvaneConnectionAdapter> connectionAdapter;
    std::shared_ptr<IDeviceRestApi> deviceApi;
    std::shared_ptr<RestDeviceScanInformationAdapter> scanInformationAdapter;
    // What the login's configuration held, or nothing.
    std::shared_ptr<const Held> held;
    std::shared_ptr<BroadcastLights> broadcastLights;
};

// The held record, or the answer of `read`, which is called only without one.
template <typename Record>
QCoro::Task<Record> heldOrRead(std::optional<Record> held, std::function<QCoro::Task<Record>()> read)
{
    if (held)
        co_return std::move(*held);
    auto reading = read();
    co_return co_await std::move(reading);
}

template <typename Record>
std::optional<Record> heldRecord(std::optional<Record> Held::*record, const Sources& sources)
{
    return sources.held ? sources.held.get()->*record : std::nullopt;
}

std::optional<domain::InterfaceScanInformation> heldScan(const Sources& sources, const QString& id)
{
    if (!sources.held)
        return std::nullopt;
    const auto found = sources.held->scans.constFind(id);
    return found == sources.held->scans.cend() ? std::nullopt : std::make_optional(*found);
}

bool isKept(const QString& baseTechUrl, const Ids& ids)
{
    return !ids || ids->contains(lineIdOf(baseTechUrl));
}

template <typename Record> QList<Record> kept(const QList<Record>& records, const Ids& ids)
{
    QList<Record> found;
    for (const Record& record : records) {
        if (isKept(record.baseTechUrl, ids))
            found.append(record);
    }
    return found;
}

domain::FirmwareEdition connectedEdition(const domain::QuorvaneConnectionAdapter& connectionAdapter)
{
    const auto quorvane = connectionAdapter.connectedQuorvane();
    if (!quorvane)
        throw domain::DomainErrorException(domain::DomainError::technicalError);
    const auto& version = quorvane->firmwareVersion();
    const domain::FirmwareEdition edition = version ? version->edition() : domain::FirmwareEdition::unknown;
    if (edition == domain::FirmwareEdition::unknown)
        throw domain::DomainErrorException(domain::DomainError::unsupported);
    return edition;
}

QCoro::Task<domain::LightParameter> readBroadcastLight(
    std::shared_ptr<IDeviceRestApi> deviceApi, QString lightId)
{
    auto readingOnOff = deviceApi->getLightOnOffState(lightId);
    const dto::LightParameterOnOff onOff = co_await std::move(readingOnOff);
    auto readingLevel = deviceApi->getLightLevelControlState(lightId);
    const dto::LightParameterLevelControl level = co_await std::move(readingLevel);
    co_return domain::LightParameter(
        domain::Brightness::fromDali(int(level.level)), std::nullopt, domain::OnState { onOff.state });
}

// The on state and brightness of the line's broadcast light; empty while a full scan runs, without such a
// light, or when the light's records cannot be read.
QCoro::Task<domain::LightParameter> readLineLightParameter(std::shared_ptr<IDeviceRestApi> deviceApi,
    std::shared_ptr<BroadcastLights> broadcastLights, QString lineId, bool fullScanRuns)
{
    auto listing = deviceApi->getLightList();
    const dto::LightList lights = co_await std::move(listing);
    const std::optional<QString> broadcastId = broadcastLights->of(lights, lineId);
    if (fullScanRuns || !broadcastId)
        co_return domain::LightParameter::empty();
    auto reading = foundation::attempt(readBroadcastLight(deviceApi, *broadcastId));
    const foundation::Attempt<domain::LightParameter> parameter = co_await std::move(reading);
    if (!parameter.failed())
        co_return *parameter.value;
    if (!domain::isDomainError(parameter.error))
        std::rethrow_exception(parameter.error);
    co_return domain::LightParameter::empty();
}

QCoro::Task<DeviceInterface> readInUseLine(Sources sources, dto::DaliInstance line, Details details)
{
    const QString id = lineIdOf(line.baseTechUrl);
    const auto scanAdapter = sources.scanInformationAdapter;
    auto scanning = heldOrRead<domain::InterfaceScanInformation>(heldScan(sources, id),
        [scanAdapter, id] { return scanAdapter->getScanInformationByDeviceInterfaceId(id); });
    const domain::InterfaceScanInformation scan = co_await std::move(scanning);
    const bool fullScanRuns = scan.active && scan.type == domain::InterfaceScanType::full;
    auto lighting = readLineLightParameter(sources.deviceApi, sources.broadcastLights, id, fullScanRuns);
    const domain::LightParameter parameter = co_await std::move(lighting);
    co_return DeviceInterface(id, domain::Name::withoutValidation(id.trimmed()),
        connectionStateOf(line.connectionState), interfaceTypeOf(line.daliInstanceType), parameter,
        std::move(details), scan, interfaceErrorOf(line.busShortCircuit), true, false);
}

QCoro::Task<Interfaces> readUartLines(Sources sources, QList<dto::DaliInstance> lines)
{
    const Details uart = std::make_shared<const domain::UartDeviceInterfaceDetails>();
    Interfaces interfaces;
    for (const dto::DaliInstance& line : lines) {
        auto reading = readInUseLine(sources, line, uart);
        interfaces.insert(co_await std::move(reading));
    }
    co_return interfaces;
}

Interfaces availableGateways(const dto::DaliEthernetInterfaceDetailsList& gateways)
{
    Interfaces available;
    for (const dto::DaliEthernetInterfaceDetails& lane : gateways.availableInstances) {
        const bool inUse = std::ranges::any_of(
            gateways.interfacesInUse, [&lane](const dto::DaliEthernetInterfaceDetails& used) {
                return used.macAddress == lane.macAddress && used.port == lane.port;
            });
        if (inUse)
            continue;
        if (auto gateway = availableGatewayLane(lane))
            available.insert(std::move(*gateway));
        else
            foundation::log(
                QStringLiteral("Gateway lane %1 left out: its IP address or MAC address is not valid")
                    .arg(lane.name.trimmed()),
                foundation::LogLevel::warning);
    }
    return available;
}

// The details of the gateway record that serves `line`; none (logged) when there is no such record or
// its addresses are not valid.
Details inUseDetailsOf(const dto::DaliInstance& line, const QList<dto::DaliEthernetInterfaceDetails>& inUse)
{
    const auto record = std::ranges::find_if(inUse, [&line](const dto::DaliEthernetInterfaceDetails& used) {
        return used.baseTechUrl == line.baseTechUrl;
    });
    const QString id = lineIdOf(line.baseTechUrl);
    if (record == inUse.end()) {
        foundation::log(QStringLiteral("DALI line %1 left out: no gateway is in use for it").arg(id),
            foundation::LogLevel::warning);
        return nullptr;
    }
    auto details = gatewayDetailsOf(*record);
    if (!details)
        foundation::log(
            QStringLiteral("DALI line %1 left out: its gateway's IP address or MAC address is not valid")
                .arg(id),
            foundation::LogLevel::warning);
    return details;
}

QCoro::Task<Interfaces> readGatewayLines(Sources sources, QList<dto::DaliInstance> lines, Ids ids)
{
    const auto api = sources.interfaceApi;
    auto listing = heldOrRead<dto::DaliEthernetInterfaceDetailsList>(
        heldRecord(&Held::gateways, sources), [api] { return api->getDaliEthernetInterfaceDetailsList(); });
    dto::DaliEthernetInterfaceDetailsList gateways = co_await std::move(listing);
    gateways.availableInstances = kept(gateways.availableInstances, ids);
    gateways.interfacesInUse = kept(gateways.interfacesInUse, ids);
    const Interfaces available = availableGateways(gateways);
    // All lines are asked at once: the caller still sends one request at a time, but no line waits for the
    // previous line's answer to be handled before its own read is queued.
    std::vector<QCoro::Task<DeviceInterface>> lineReads;
    for (const dto::DaliInstance& line : lines) {
        Details details = inUseDetailsOf(line, gateways.interfacesInUse);
        if (details)
            lineReads.push_back(readInUseLine(sources, line, std::move(details)));
    }
    auto reading = allResults(std::move(lineReads));
    const Interfaces inUse(co_await std::move(reading));
    auto updating = heldOrRead<dto::DaliEthernetInterfaceUpdateList>(
        heldRecord(&Held::updates, sources), [api] { return api->getDaliEthernetInterfaceUpdateList(); });
    const dto::DaliEthernetInterfaceUpdateList updates = co_await std::move(updating);
    Interfaces interfaces;
    for (const DeviceInterface& line : inUse) {
        const auto* ethernet
            = dynamic_cast<const domain::EthernetDeviceInterfaceDetails*>(line.details().get());
        interfaces.insert(line.copyWith(ethernet && isUpdatePossibleFor(ethernet->ip().text(), updates)));
    }
    for (const DeviceInterface& gateway : available)
        interfaces.insert(gateway);
    co_return interfaces;
}

QCoro::Task<Interfaces> readInterfaces(Sources sources, Ids ids)
{
    const auto api = sources.interfaceApi;
    auto listing = heldOrRead<dto::DaliInterfaces>(
        heldRecord(&Held::lines, sources), [api] { return api->getDaliInterfaces(); });
    const dto::DaliInterfaces lines = co_await std::move(listing);
    QList<dto::DaliInstance> keptLines = kept(lines.daliInstances, ids);
    if (connectedEdition(*sources.connectionAdapter) == domain::FirmwareEdition::apex) {
        auto reading = readGatewayLines(sources, std::move(keptLines), std::move(ids));
        co_return co_await std::move(reading);
    }
    auto reading = readUartLines(sources, std::move(keptLines));
    co_return co_await std::move(reading);
}

template <typename Record>
std::optional<Record> optionalRecord(const ConfigurationEntries& configuration, const QString& path)
{
    const dto::Json* object = configuration_map::optionalObject(configuration, path);
    return object ? std::make_optional(dto::fromJson<Record>(*object)) : std::nullopt;
}

// The lines' records and the last scan of each; nothing when a line's scan is missing or still running,
// as a held running scan would never end.
std::shared_ptr<const Held> heldOf(const ConfigurationEntries& configuration)
{
    auto held = std::make_shared<Held>();
    held->lines
        = optionalRecord<dto::DaliInterfaces>(configuration, QStringLiteral("rest/mods/dali/interfaces"));
    if (!held->lines)
        return nullptr;
    for (const dto::DaliInstance& line : held->lines->daliInstances) {
        const auto scan = optionalRecord<dto::InterfaceDeviceScan>(
            configuration, line.baseTechUrl + QStringLiteral("/busscan"));
        if (!scan || scan->active)
            return nullptr;
        held->scans.insert(lineIdOf(line.baseTechUrl), scanInformationOf(*scan));
    }
    held->gateways = optionalRecord<dto::DaliEthernetInterfaceDetailsList>(
        configuration, QStringLiteral("rest/mods/dali/ethernet"));
    held->updates = optionalRecord<dto::DaliEthernetInterfaceUpdateList>(
        configuration, QStringLiteral("rest/mods/dali/ethernet/update"));
    return held;
}

} // namespace

RestDeviceInterfaceRepository::RestDeviceInterfaceRepository(
    std::shared_ptr<IDeviceInterfaceRestApi> interfaceApi,
    std::shared_ptr<domain::QuorvaneConnectionAdapter> connectionAdapter,
    std::shared_ptr<IDeviceRestApi> deviceApi,
    std::shared_ptr<RestDeviceScanInformationAdapter> scanInformationAdapter)
    : m_interfaceApi(std::move(interfaceApi))
    , m_connectionAdapter(std::move(connectionAdapter))
    , m_deviceApi(std::move(deviceApi))
    , m_scanInformationAdapter(std::move(scanInformationAdapter))
{
}

QCoro::Task<Interfaces> RestDeviceInterfaceRepository::findAll()
{
    return readInterfaces(Sources { m_interfaceApi, m_connectionAdapter, m_deviceApi,
                              m_scanInformationAdapter, *m_held, m_broadcastLights },
        std::nullopt);
}

QCoro::Task<Interfaces> RestDeviceInterfaceRepository::findByIds(foundation::OrderedSet<QString> ids)
{
    return readInterfaces(Sources { m_interfaceApi, m_connectionAdapter, m_deviceApi,
                              m_scanInformationAdapter, *m_held, m_broadcastLights },
        std::move(ids));
}

void RestDeviceInterfaceRepository::invalidate()
{
    m_held->reset();
}

CacheFill RestDeviceInterfaceRepository::readShowChildren(const ConfigurationEntries& configuration) const
{
    return CacheFill::read([slot = m_held, &configuration](CacheFill& fill) {
        fill.then([slot, held = heldOf(configuration)] { *slot = held; });
    });
}

} // namespace infra
