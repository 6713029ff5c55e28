#pragma once

#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/device_interface/device_interface_adapter.h"
#include "domain/light_management/device_interface/device_interface_repository.h"
#include "foundation/async/clock.h"
#include "infrastructure/light_management/device_interfaces/rest_device_scan_streamer.h"
#include "infrastructure/rest_api/rest_api/i_device_interface_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_scene_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_sensor_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <memory>

namespace infra {

// Drives the DALI lines and gateways of the connected controller: bus scans with their progress streams,
// gateways taken into and out of use or added by hand, a light parameter sent to a whole line, and the
// gateways' firmware update with its progress. The state goes back to `idle` when a followed scan reports
// its end (or its streams end with no line followed any more), when the update ends or is stopped, and
// when a scan or an update cannot be started; a failed request still reaches the caller unchanged. A gateway
// write that fails drops the caches it touches as a successful one does.
class RestDeviceInterfaceAdapter : public domain::DeviceInterfaceAdapter
{
public:
    static constexpr std::chrono::seconds buildingReloadDelay { 2 };
    static constexpr std::chrono::seconds addedGatewaySettleTime { 1 };

    struct Dependencies
    {
        std::shared_ptr<IDeviceInterfaceRestApi> interfaceApi;
        std::shared_ptr<IDeviceRestApi> deviceApi;
        std::shared_ptr<IGroupRestApi> groupApi;
        std::shared_ptr<ITaskModuleRestApi> taskModuleApi;
        std::shared_ptr<ISensorGroupRestApi> sensorGroupApi;
        std::shared_ptr<ISceneRestApi> sceneApi;
        std::shared_ptr<RestDeviceScanStreamer> scanStreamer;
        std::shared_ptr<domain::BuildingRepository> buildingRepository;
        // Told of every change of the lines.
        std::shared_ptr<domain::DeviceInterfaceRepository> deviceInterfaceRepository;
        // Measures the gateway update against its deadline.
        std::shared_ptr<foundation::Clock> clock;
    };

    explicit RestDeviceInterfaceAdapter(Dependencies dependencies);

    foundation::Stream<domain::DeviceInterfaceAdapterState> stateStream() override;
    domain::DeviceInterfaceAdapterState currentState() const override;

    QCoro::Task<> startScan(domain::DeviceInterface deviceInterface, domain::InterfaceScanType type) override;
    void stopScan(domain::DeviceInterface deviceInterface) override;
    QCoro::Task<foundation::Stream<domain::DeviceInterface>> startDeviceScan(
        domain::DeviceInterface deviceInterface) override;
    QCoro::Task<foundation::Stream<domain::DeviceInterface>> startDetailedDeviceScan(
        domain::DeviceInterface deviceInterface) override;
    QCoro::Task<> stopDetailedDeviceScan() override;

    QCoro::Task<> addDeviceInterfaceByIpMacAndLane(
        domain::MAC mac, domain::IP ip, domain::DaliLane lane) override;
    QCoro::Task<> markAsInUse(Interfaces interfaces) override;
    QCoro::Task<> markAsNotInUse(Interfaces interfaces) override;
    QCoro::Task<> broadcastLightParameter(domain::DeviceInterface deviceInterface,
        domain::LightParameter parameter, bool invalidateGroups) override;

    QCoro::Task<bool> isFirmwareUpdateAvailable() override;
    QCoro::Task<> updateFirmwares() override;
    std::optional<foundation::Stream<domain::DeviceInterfaceFirmwareUpdateProgress>>
    updateProgress() override;
    void stopUpdateProgress() override;

    // What the operations and the stream followers share; both may outlive the adapter.
    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
};

} // namespace infra
