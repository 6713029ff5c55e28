/*
 * Declares the operations that read the DALI lines and Ethernet gateways, start bus scans and
 * trigger gateway updates. Reads come back as tasks of typed DTOs, changes as tasks without a
 * value, so an outcome is known once the task has been awaited. The REST caller and the utilities
 * are handed in as shared pointers and can serve other clients too.
 */
#pragma once

#include "infrastructure/rest_api/rest_api/api_utils.h"
#include "infrastructure/rest_api/rest_api/i_device_interface_rest_api.h"
#include "infrastructure/rest_api/rest_caller/i_rest_caller.h"

#include <memory>

namespace infra {

// Plain client of the DALI lines and gateways; keeps no state.
class DeviceInterfaceRestApi : public IDeviceInterfaceRestApi
{
public:
    DeviceInterfaceRestApi(std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils);

    QCoro::Task<dto::DaliInterfaces> getDaliInterfaces() override;
    QCoro::Task<dto::InterfaceDeviceScan> getInterfaceDeviceScan(QString interfaceId) override;
    QCoro::Task<> startDeviceScan(QString interfaceId, bool fullScan) override;
    QCoro::Task<dto::DeviceScan> getDeviceScan() override;
    QCoro::Task<dto::DaliEthernetInterfaceDetailsList> getDaliEthernetInterfaceDetailsList() override;
    QCoro::Task<> postEthernetDeviceInterfaces(
        QList<ManageEthernetDeviceInterfaceRequestData> interfaces) override;
    QCoro::Task<> deleteEthernetDeviceInterface(ManageEthernetDeviceInterfaceRequestData interface) override;
    QCoro::Task<dto::DaliEthernetInterfaceUpdateList> getDaliEthernetInterfaceUpdateList() override;
    QCoro::Task<> postDaliEthernetInterfaceUpdate() override;

private:
    // Declared without a body, so it can only be instantiated where its definition is visible.
    template <typename T> QCoro::Task<T> read(const QString& path);

    std::shared_ptr<IRestCaller> m_restCaller;
    std::shared_ptr<ApiUtils> m_apiUtils;
};

} // namespace infra
