#pragma once

#include "infrastructure/light_management/device_interfaces/manage_ethernet_device_interface_request_data.h"
#include "infrastructure/rest_api/dto/device_interfaces/dali_ethernet_interface_details_list.h"
#include "infrastructure/rest_api/dto/device_interfaces/dali_ethernet_interface_update_list.h"
#include "infrastructure/rest_api/dto/device_interfaces/dali_interfaces.h"
#include "infrastructure/rest_api/dto/device_interfaces/device_scan.h"
#include "infrastructure/rest_api/dto/device_interfaces/interface_device_scan.h"

#include <QList>
#include <QString>

#include <QCoro/QCoroTask>

namespace infra {

// The controller's DALI lines and Ethernet DALI gateways, their bus scans and the gateways' firmware
// update. Every operation fails with DomainErrorException carrying the error of the answer's status.
class IDeviceInterfaceRestApi
{
public:
    virtual ~IDeviceInterfaceRestApi() = default;

    virtual QCoro::Task<dto::DaliInterfaces> getDaliInterfaces() = 0;
    virtual QCoro::Task<dto::InterfaceDeviceScan> getInterfaceDeviceScan(QString interfaceId) = 0;
    // A refusal with 500 is the caller's to handle: the monitor does not report it.
    virtual QCoro::Task<> startDeviceScan(QString interfaceId, bool fullScan) = 0;
    virtual QCoro::Task<dto::DeviceScan> getDeviceScan() = 0;
    virtual QCoro::Task<dto::DaliEthernetInterfaceDetailsList> getDaliEthernetInterfaceDetailsList() = 0;
    // With more than one gateway lane the answer is checked one second after it arrived.
    virtual QCoro::Task<> postEthernetDeviceInterfaces(
        QList<ManageEthernetDeviceInterfaceRequestData> interfaces)
        = 0;
    virtual QCoro::Task<> deleteEthernetDeviceInterface(ManageEthernetDeviceInterfaceRequestData interface)
        = 0;
    virtual QCoro::Task<dto::DaliEthernetInterfaceUpdateList> getDaliEthernetInterfaceUpdateList() = 0;
    virtual QCoro::Task<> postDaliEthernetInterfaceUpdate() = 0;
};

} // namespace infra
