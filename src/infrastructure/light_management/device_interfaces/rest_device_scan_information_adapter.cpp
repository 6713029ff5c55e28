#include "infrastructure/light_management/device_interfaces/rest_device_scan_information_adapter.h"

#include "infrastructure/light_management/device/device_interface_records.h"

namespace infra {
namespace {

QCoro::Task<domain::InterfaceScanInformation> readScanInformation(
    std::shared_ptr<IDeviceInterfaceRestApi> interfaceApi, QString id)
{
    auto reading = interfaceApi->getInterfaceDeviceScan(std::move(id));
    const dto::InterfaceDeviceScan scan = co_await std::move(reading);
    co_return device_interface_records::scanInformationOf(scan);
}

} // namespace

RestDeviceScanInformationAdapter::RestDeviceScanInformationAdapter(
    std::shared_ptr<IDeviceInterfaceRestApi> interfaceApi)
    : m_interfaceApi(std::move(interfaceApi))
{
}

QCoro::Task<domain::InterfaceScanInformation>
RestDeviceScanInformationAdapter::getScanInformationByDeviceInterfaceId(QString id)
{
    return readScanInformation(m_interfaceApi, std::move(id));
}

QCoro::Task<dto::DeviceScan> RestDeviceScanInformationAdapter::getDeviceScanInformation()
{
    return m_interfaceApi->getDeviceScan();
}

} // namespace infra
