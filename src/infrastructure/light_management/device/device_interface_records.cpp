#include "infrastructure/light_management/device/device_interface_records.h"

#include "domain/light_management/device_interface/ethernet_device_interface_details.h"

#include <algorithm>

namespace infra::device_interface_records {

using namespace domain;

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
    if (busShortCircuit == u"false")
        return InterfaceScanError::none;
    if (busShortCircuit == u"true")
        return InterfaceScanError::shorted;
    return InterfaceScanError::unknown;
}

QString lineIdOf(const QString& baseTechUrl)
{
    return baseTechUrl.section(u'/', -1);
}

InterfaceScanInformation scanInformationOf(const dto::InterfaceDeviceScan& scan)
{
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

DeviceInterface availableGatewayLane(const dto::DaliEthernetInterfaceDetails& lane)
{
    const int lanePort = int(lane.port);
    auto details
        = std::make_shared<const EthernetDeviceInterfaceDetails>(MAC::withoutValidation(lane.macAddress),
            IP::withoutValidation(lane.ipAddress), daliLaneByPort(lanePort));
    return DeviceInterface(DeviceInterface::gatewayLaneId(lane.macAddress, lanePort),
        Name::withoutValidation(lane.name), DeviceInterfaceConnectionState::unknown,
        DeviceInterfaceType::daliEthernet, LightParameter::empty(), std::move(details),
        InterfaceScanInformation::notInUse(), InterfaceScanError::none, false, false);
}

bool isGatewayUpdateAvailable(const dto::DaliEthernetInterfaceUpdateList& updates)
{
    return std::ranges::any_of(updates.gateways, [](const dto::DaliEthernetInterfaceUpdateGateway& gateway) {
        return gateway.isConnected && gateway.updatePossible;
    });
}

bool isUpdatePossibleFor(const QString& gatewayIp, const dto::DaliEthernetInterfaceUpdateList& updates)
{
    const auto gateway = std::ranges::find_if(updates.gateways,
        [&gatewayIp](const dto::DaliEthernetInterfaceUpdateGateway& each) { return each.ip == gatewayIp; });
    return gateway != updates.gateways.end() && gateway->updatePossible;
}

dto::PostDeviceInterface postDeviceInterfaceOf(const MAC& mac, DaliLane lane, const std::optional<IP>& ip)
{
    if (MAC::isMacValid(mac.text()) != MacErrorReason::none)
        throw MacValidationError();
    return dto::PostDeviceInterface {
        .macAddress = mac.text(),
        .port = port(lane),
        .ipAddress = ip ? std::optional(ip->text()) : std::nullopt,
    };
}

} // namespace infra::device_interface_records
