#pragma once

#include "domain/light_management/logical_device/logical_device_adapter.h"
#include "infrastructure/rest_api/aggregated_group/task_module_mapping.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"

#include <memory>

namespace infra {

// Identifying lights and sensors, and the controller's plug-and-play for push-buttons, which is on while
// the broadcast switch's touch-dim module exists.
class RestLogicalDeviceAdapter : public domain::LogicalDeviceAdapter
{
public:
    RestLogicalDeviceAdapter(
        std::shared_ptr<IDeviceRestApi> deviceApi, std::shared_ptr<TaskModuleMapping> taskModuleMapping);

    // One request after the other; the first failure ends it.
    QCoro::Task<> identify(foundation::OrderedSet<domain::LogicalDeviceValue> devices, bool on) override;
    QCoro::Task<bool> isPlugAndPlayActive() override;
    // Deletes the broadcast switch's module and drops the cached devices, whose functions it changed.
    QCoro::Task<> deactivatePlugAndPlay() override;

private:
    std::shared_ptr<IDeviceRestApi> m_deviceApi;
    std::shared_ptr<TaskModuleMapping> m_taskModuleMapping;
};

} // namespace infra
