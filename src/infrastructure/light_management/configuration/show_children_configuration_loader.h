#pragma once

#include "domain/light_management/device_interface/device_interface_repository.h"
#include "domain/light_management/quorvane_initial_configuration_loader.h"
#include "infrastructure/rest_api/cached_rest_api/i_cachable_api.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_rest_show_children_api.h"
#include "infrastructure/rest_api/rest_api/i_scene_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_sensor_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <memory>

namespace infra {

// Reads the whole configuration in one request and fills the caching clients with it: task modules, sensor
// groups, groups, devices, scenes, then the DALI lines. A client that is not caching, or whose fill fails, is
// skipped.
class ShowChildrenConfigurationLoader : public domain::QuorvaneInitialConfigurationLoader
{
public:
    ShowChildrenConfigurationLoader(std::shared_ptr<ITaskModuleRestApi> taskModules,
        std::shared_ptr<ISensorGroupRestApi> sensorGroups, std::shared_ptr<IRestShowChildrenApi> showChildren,
        std::shared_ptr<IDeviceRestApi> devices, std::shared_ptr<IGroupRestApi> groups,
        std::shared_ptr<ISceneRestApi> scenes,
        std::shared_ptr<domain::DeviceInterfaceRepository> deviceInterfaces);

    QCoro::Task<> loadConfiguration() override;

private:
    QList<std::shared_ptr<ICachableApi>> cachingClients() const;

    std::shared_ptr<ITaskModuleRestApi> m_taskModules;
    std::shared_ptr<ISensorGroupRestApi> m_sensorGroups;
    std::shared_ptr<IRestShowChildrenApi> m_showChildren;
    std::shared_ptr<IDeviceRestApi> m_devices;
    std::shared_ptr<IGroupRestApi> m_groups;
    std::shared_ptr<ISceneRestApi> m_scenes;
    std::shared_ptr<domain::DeviceInterfaceRepository> m_deviceInterfaces;
};

} // namespace infra
