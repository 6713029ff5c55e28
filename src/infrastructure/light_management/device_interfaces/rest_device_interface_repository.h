#pragma once

#include "domain/light_management/device_interface/device_interface_repository.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_adapter.h"
#include "infrastructure/light_management/device_interfaces/broadcast_lights.h"
#include "infrastructure/light_management/device_interfaces/rest_device_scan_information_adapter.h"
#include "infrastructure/rest_api/cached_rest_api/i_cachable_api.h"
#include "infrastructure/rest_api/rest_api/i_device_interface_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"

#include <QHash>

#include <memory>

namespace infra {

// The DALI lines of the connected controller: on an apex controller the gateway lanes in use, then those it
// found but does not use; on any other its serial lines. A gateway record whose addresses are not valid is
// left out with a log line (with the line it serves), as is an apex line without its gateway record; the
// other lines are still listed. Failed reads reach the caller unchanged.
// The records of the lines, their scans, the gateways and their updates are taken from the login's whole
// configuration when it holds them all and no scan was running, and answer every read until invalidate();
// otherwise each read asks the controller afresh.
class RestDeviceInterfaceRepository : public domain::DeviceInterfaceRepository, public ICachableApi
{
public:
    RestDeviceInterfaceRepository(std::shared_ptr<IDeviceInterfaceRestApi> interfaceApi,
        std::shared_ptr<domain::QuorvaneConnectionAdapter> connectionAdapter,
        std::shared_ptr<IDeviceRestApi> deviceApi,
        std::shared_ptr<RestDeviceScanInformationAdapter> scanInformationAdapter);

    QCoro::Task<foundation::OrderedSet<domain::DeviceInterface>> findAll() override;
    QCoro::Task<foundation::OrderedSet<domain::DeviceInterface>> findByIds(
        foundation::OrderedSet<QString> ids) override;
    void invalidate() override;
    CacheFill readShowChildren(const ConfigurationEntries& configuration) const override;

    // What the whole configuration held of the lines; a record left empty is asked for.
    struct Held
    {
        std::optional<dto::DaliInterfaces> lines;
        std::optional<dto::DaliEthernetInterfaceDetailsList> gateways;
        std::optional<dto::DaliEthernetInterfaceUpdateList> updates;
        QHash<QString, domain::InterfaceScanInformation> scans;
    };

private:
    std::shared_ptr<IDeviceInterfaceRestApi> m_interfaceApi;
    std::shared_ptr<domain::QuorvaneConnectionAdapter> m_connectionAdapter;
    std::shared_ptr<IDeviceRestApi> m_deviceApi;
    std::shared_ptr<RestDeviceScanInformationAdapter> m_scanInformationAdapter;
    std::shared_ptr<std::shared_ptr<const Held>> m_held = std::make_shared<std::shared_ptr<const Held>>();
    // Shared by all reads: opening a line's page reads that line alone, then all lines.
    std::shared_ptr<BroadcastLights> m_broadcastLights = std::make_shared<BroadcastLights>();
};

} // namespace infra
