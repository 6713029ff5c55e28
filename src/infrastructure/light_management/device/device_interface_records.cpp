/*
 * Translates DALI line, gateway, scan and light records into domain values, and a domain lane back
 * into a request body. The functions keep no state. Gateway lanes pass through gatewayDetailsOf,
 * whose null result makes availableGatewayLane drop the record. Both broadcast lookups rest on
 * broadcastLineOf, so they agree on which lights count.
 */
#include "infrastructure/light_management/device/device_interface_records.h"

#include <algorithm>

namespace infra::device_interface_records {

using namespace domain;

namespace {

// The line a broadcast light addresses; none for any other light.
std::optional<QString> broadcastLineOf(const dto::Light& light)
{
    // The device id must match as a whole; a light without technology info is an ordinary light.
    if (!light.technologyInfo || light.technologyInfo->deviceId != u"16bit254")
        return std::nullopt;
    return light.technologyInfo->interfaceId;
}

} // namespace

DeviceInterfaceConnectionState connectionStateOf(const QString& text)
{
    if (text == u"connected")
        return DeviceInterfaceConnectionState::connected;
    if (text == u"not connected")
        return DeviceInterfaceConnectionState::notConnected;
    if (text == u"reconnecting or connecting")
        return DeviceInterfaceConnectionState::reConnecting;
    return DeviceInterfaceConnectionState::unknown;
}

DeviceInterfaceType interfaceTypeOf(const QString& text)
{
    if (text == u"uart")
        return DeviceInterfaceType::daliUart;
    if (text == u"ethernet")
        return DeviceInterfaceType::daliEthernet;
    return DeviceInterfaceType::unknown;
}

InterfaceScanError interfaceErrorOf(const QString& busShortCircuit)
{
    // The text answers whether the bus is shorted, so "false" is the good case and maps to no
    // error.
    if (busShortCircuit == u"false")
        return InterfaceScanError::none;
    if (busShortCircuit == u"true")
        return InterfaceScanError::shorted;
    return InterfaceScanError::unknown;
}

QString lineIdOf(const QString& baseTechUrl)
{
    // For example, "a/b/3" gives "3". A text without a slash comes back whole, and one ending in a
    // slash gives an empty id.
    return baseTechUrl.section(u'/', -1);
}

InterfaceScanInformation scanInformationOf(const dto::InterfaceDeviceScan& scan)
{
    // Any mode text other than "partialscan" counts as a full scan.
    return InterfaceScanInformation {
        .type = scan.mode == u"partialscan" ? InterfaceScanType::partial : InterfaceScanType::full,
        .active = scan.active,
        .progress = int(scan.progress),
        .deviceCount = int(scan.foundDevices),
        .lightCount = int(scan.specificDeviceCount.lights),
        .sensorCount = int(scan.specificDeviceCount.sensors),
        .switchCount = int(scan.specificDeviceCount.switches),
    };
}

std::shared_ptr<const EthernetDeviceInterfaceDetails> gatewayDetailsOf(
    const dto::DaliEthernetInterfaceDetails& lane)
{
    // Both texts are checked before the MAC and IP objects are built from them.
    if (IP::isIPValid(lane.ipAddress) != InputErrorReason::none
        || MAC::isMacValid(lane.macAddress) != MacErrorReason::none)
        return nullptr;
    return std::make_shared<const EthernetDeviceInterfaceDetails>(
        MAC(lane.macAddress), IP(lane.ipAddress), daliLaneByPort(int(lane.port)));
}

std::optional<DeviceInterface> availableGatewayLane(const dto::DaliEthernetInterfaceDetails& lane)
{
    auto details = gatewayDetailsOf(lane);
    if (!details)
        return std::nullopt;
    // The id is made from the record's MAC address and port, so two lanes of one gateway differ by
    // port. The connection state is unknown, and the scan information is the not-in-use value.
    return DeviceInterface(DeviceInterface::gatewayLaneId(lane.macAddress, int(lane.port)),
        Name::withoutValidation(lane.name.trimmed()), DeviceInterfaceConnectionState::unknown,
        DeviceInterfaceType::daliEthernet, LightParameter::empty(), std::move(details),
        InterfaceScanInformation::notInUse(), InterfaceScanError::none, false, false);
}

std::optional<QString> broadcastLightIdOf(const dto::LightList& lights, const QString& lineId)
{
    // An ordinary light yields no line, and an empty optional never equals a string, so it cannot
    // match even an empty line id.
    const auto broadcast = std::ranges::find_if(
        lights.devices, [&lineId](const dto::Light& light) { return broadcastLineOf(light) == lineId; });
    return broadcast != lights.devices.end() ? std::optional(broadcast->id) : std::nullopt;
}

QHash<QString, QString> broadcastLightIdsOf(const dto::LightList& lights)
{
    QHash<QString, QString> ids;
    for (const dto::Light& light : lights.devices) {
        const std::optional<QString> line = broadcastLineOf(light);
        // Keeping the first light of a line gives the same answer as broadcastLightIdOf, which
        // stops at its first match.
        if (line && !ids.contains(*line))
            ids.insert(*line, light.id);
    }
    return ids;
}

bool isGatewayUpdateAvailable(const dto::DaliEthernetInterfaceUpdateList& updates)
{
    // Both flags must hold for the same gateway; a disconnected one with a possible update does
    // not count.
    return std::ranges::any_of(updates.gateways, [](const dto::DaliEthernetInterfaceUpdateGateway& gateway) {
        return gateway.isConnected && gateway.updatePossible;
    });
}

bool isUpdatePossibleFor(const QString& gatewayIp, const dto::DaliEthernetInterfaceUpdateList& updates)
{
    bool possible = false;
    for (const dto::DaliEthernetInterfaceUpdateGateway& gateway : updates.gateways) {
        // The loop runs on after a match, so for entries of true then false with the same address
        // the result is false.
        if (gateway.ip == gatewayIp)
            possible = gateway.updatePossible;
    }
    return possible;
}

dto::PostDeviceInterface postDeviceInterfaceOf(const MAC& mac, DaliLane lane, const std::optional<IP>& ip)
{
    // The check comes before the body is built, so a malformed address never reaches a request
    // through here.
    if (MAC::isMacValid(mac.text()) != MacErrorReason::none)
        throw MacValidationError();
    return dto::PostDeviceInterface {
        .macAddress = mac.text(),
        .port = port(lane),
        .ipAddress = ip ? std::optional(ip->text()) : std::nullopt,
    };
}

} // namespace infra::device_interface_records
