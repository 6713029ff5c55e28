#pragma once

#include "domain/light_management/device_interface/dali_lane.h"
#include "domain/light_management/device_interface/device_interface.h"
#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "domain/light_management/device_interface/mac.h"
#include "domain/quorvane_system/quorvane_connection/credentials/ip.h"
#include "infrastructure/rest_api/dto/device_interfaces/dali_ethernet_interface_details.h"
#include "infrastructure/rest_api/dto/device_interfaces/dali_ethernet_interface_update_list.h"
#include "infrastructure/rest_api/dto/device_interfaces/interface_device_scan.h"
#include "infrastructure/rest_api/dto/device_interfaces/post_device_interface.h"
#include "infrastructure/rest_api/dto/lights/light_list.h"

#include <QHash>
#include <QString>

#include <memory>
#include <optional>

// How the controller's DALI line, gateway and scan records turn into device-interface values and back.
namespace infra::device_interface_records {

// The texts of a DALI line, compared whole and case-sensitively; any other text is `unknown`.
domain::DeviceInterfaceConnectionState connectionStateOf(const QString& text);
domain::DeviceInterfaceType interfaceTypeOf(const QString& text);
domain::InterfaceScanError interfaceErrorOf(const QString& busShortCircuit);

// The line id: the last "/"-separated segment of the line's technology URL.
QString lineIdOf(const QString& baseTechUrl);

domain::InterfaceScanInformation scanInformationOf(const dto::InterfaceDeviceScan& scan);

// Where a gateway lane is reached; none when the record's IP address or MAC address is not valid, so
// that no request is ever built from it.
std::shared_ptr<const domain::EthernetDeviceInterfaceDetails> gatewayDetailsOf(
    const dto::DaliEthernetInterfaceDetails& lane);

// A gateway lane the controller found but does not use; none when its addresses are not valid.
std::optional<domain::DeviceInterface> availableGatewayLane(const dto::DaliEthernetInterfaceDetails& lane);

// The light that addresses every device of the line at once (DALI broadcast); none when the list has none.
std::optional<QString> broadcastLightIdOf(const dto::LightList& lights, const QString& lineId);
// The broadcast light of every line that has one (the first listed), by line id, in one pass over the list.
QHash<QString, QString> broadcastLightIdsOf(const dto::LightList& lights);

// Whether any connected gateway reports a possible update.
bool isGatewayUpdateAvailable(const dto::DaliEthernetInterfaceUpdateList& updates);
// The update flag of the gateway with that address (the last one listed with it); false when none has it.
bool isUpdatePossibleFor(const QString& gatewayIp, const dto::DaliEthernetInterfaceUpdateList& updates);

// A lane to use in a request. The MAC address is checked again here, since a MAC may have been made
// without validation from outside data: throws MacValidationError for a malformed one.
dto::PostDeviceInterface postDeviceInterfaceOf(
    const domain::MAC& mac, domain::DaliLane lane, const std::optional<domain::IP>& ip = std::nullopt);

} // namespace infra::device_interface_records
