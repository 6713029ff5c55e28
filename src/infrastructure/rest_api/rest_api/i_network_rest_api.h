#pragma once

#include "infrastructure/rest_api/dto/network/ethernet_settings.h"
#include "infrastructure/rest_api/dto/network/network_client.h"
#include "infrastructure/rest_api/dto/network/network_hotspot.h"
#include "infrastructure/rest_api/dto/network/network_interfaces.h"

#include <QCoro/QCoroTask>

namespace infra {

// The controller's network settings under "rest/system/network". Every operation fails with
// DomainErrorException carrying the error of the answer's status.
class INetworkRestApi
{
public:
    virtual ~INetworkRestApi() = default;

    virtual QCoro::Task<dto::EthernetSettings> getEthernetSettings() = 0;
    virtual QCoro::Task<> putEthernetSettings(dto::EthernetSettingsOutput settings) = 0;
    virtual QCoro::Task<dto::NetworkHotspot> getNetworkHotspot() = 0;
    virtual QCoro::Task<> putNetworkHotspot(dto::NetworkHotspotOutput hotspot) = 0;
    virtual QCoro::Task<> reloadHotspot() = 0;
    virtual QCoro::Task<dto::NetworkClientData> getNetworkClient() = 0;
    virtual QCoro::Task<> putNetworkClientConfiguration(dto::NetworkClientOutput configuration) = 0;
    virtual QCoro::Task<> postNetworkClientConnect() = 0;
    virtual QCoro::Task<> postNetworkClientDisconnect() = 0;
    virtual QCoro::Task<dto::NetworkInterfacesData> getNetworkInterfaces() = 0;
    // A refusal with 400 is the caller's to handle: the monitor does not report it.
    virtual QCoro::Task<> putNetworkInterfaces(dto::NetworkInterfacesDataOutput interfaces) = 0;
    virtual QCoro::Task<> postNetworkInterfacesApply() = 0;
};

} // namespace infra
