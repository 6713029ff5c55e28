#pragma once

#include "domain/quorvane_system/network_settings/network_ethernet_settings.h"
#include "domain/quorvane_system/network_settings/network_hotspot_settings.h"
#include "domain/quorvane_system/network_settings/network_interface_settings.h"
#include "infrastructure/rest_api/dto/network/ethernet_settings.h"
#include "infrastructure/rest_api/dto/network/network_client.h"
#include "infrastructure/rest_api/dto/network/network_hotspot.h"
#include "infrastructure/rest_api/dto/network/network_interfaces.h"

namespace infra {

// The controller's network records as the domain's network settings, and the settings as request bodies.

// The access point and Wi-Fi client; the joined network comes first, the others by signal quality.
domain::NetworkHotspotSettings hotspotSettingsOf(
    const dto::NetworkHotspot& hotspot, const dto::NetworkClientData& client);
// The one wired interface "eth0".
domain::NetworkEthernetSettings ethernetSettingsOf(const dto::EthernetSettings& ethernet);
// The interfaces of an apex controller without loopback and tunnels.
domain::NetworkEthernetSettings interfaceSettingsOf(const dto::NetworkInterfacesData& interfaces);

dto::NetworkInterfacesDataOutput interfacesOutputOf(const domain::NetworkInterfaceSettings& settings);
dto::EthernetSettingsOutput ethernetOutputOf(const domain::NetworkInterfaceSettings& settings);
// Empty address parts mean an address from DHCP and are left out.
dto::NetworkClientOutput clientOutputOf(
    QString networkName, QString password, QString address, QString netmask, QString gateway);

} // namespace infra
