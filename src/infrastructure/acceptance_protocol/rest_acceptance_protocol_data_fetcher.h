#pragma once

#include "domain/acceptance_protocol/acceptance_protocol_data_fetcher.h"
#include "domain/light_management/device_interface/device_interface_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/schedule/schedule_repository.h"
#include "domain/quorvane_system/network_settings/network_settings_adapter.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "infrastructure/rest_api/aggregated_group/aggregated_group_mapping.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_network_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_scene_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_sensor_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_system_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <functional>
#include <memory>

namespace infra {

// Reads what the acceptance report shows from the connected controller and the repositories of the login,
// one request after the other, publishing its progress; a cancel takes effect at the next checkpoint. It
// catches nothing: a failed read ends the gathering without data and passes on. The gathering keeps its
// own state alive, so it may outlive the fetcher without touching it.
class RestAcceptanceProtocolDataFetcher : public domain::AcceptanceProtocolDataFetcher
{
public:
    struct Dependencies
    {
        std::shared_ptr<ISystemRestApi> systemApi;
        std::shared_ptr<IGroupRestApi> groupApi;
        std::shared_ptr<ISceneRestApi> sceneApi;
        std::shared_ptr<ITaskModuleRestApi> taskModuleApi;
        std::shared_ptr<INetworkRestApi> networkApi;
        std::shared_ptr<ISensorGroupRestApi> sensorGroupApi;
        std::shared_ptr<domain::DeviceInterfaceRepository> deviceInterfaces;
        std::shared_ptr<domain::NetworkSettingsAdapter> networkSettings;
        std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices;
        std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices;
        std::shared_ptr<domain::ScheduleRepository> schedules;
        std::shared_ptr<AggregatedGroupMapping> aggregatedGroups;
        // The connected controller, asked for when a gathering starts.
        std::function<std::shared_ptr<const domain::Quorvane>()> quorvane;
    };

    explicit RestAcceptanceProtocolDataFetcher(Dependencies dependencies);
    ~RestAcceptanceProtocolDataFetcher() override;
    RestAcceptanceProtocolDataFetcher(const RestAcceptanceProtocolDataFetcher&) = delete;
    RestAcceptanceProtocolDataFetcher& operator=(const RestAcceptanceProtocolDataFetcher&) = delete;

    QCoro::Task<> fetchData() override;
    QCoro::Task<> cancel() override;
    foundation::Stream<int> progress() const override;
    const std::optional<domain::AcceptanceProtocolData>& data() const override;

    struct State;

private:
    std::shared_ptr<State> m_state;
};

} // namespace infra
