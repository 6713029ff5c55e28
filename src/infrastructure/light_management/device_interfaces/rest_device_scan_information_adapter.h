#pragma once

#include "domain/light_management/device_interface/interface_scan_information.h"
#include "infrastructure/rest_api/dto/device_interfaces/device_scan.h"
#include "infrastructure/rest_api/rest_api/i_device_interface_rest_api.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace infra {

// Reads the bus-scan state of one DALI line, or the controller's list of all running scans. Keeps no state.
class RestDeviceScanInformationAdapter
{
public:
    explicit RestDeviceScanInformationAdapter(std::shared_ptr<IDeviceInterfaceRestApi> interfaceApi);

    QCoro::Task<domain::InterfaceScanInformation> getScanInformationByDeviceInterfaceId(QString id);
    QCoro::Task<dto::DeviceScan> getDeviceScanInformation();

private:
    std::shared_ptr<IDeviceInterfaceRestApi> m_interfaceApi;
};

} // namespace infra
