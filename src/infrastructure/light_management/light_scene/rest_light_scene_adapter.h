#pragma once

#include "domain/light_management/light_scene/light_scene_adapter.h"
#include "infrastructure/rest_api/aggregated_group/aggregated_group_mapping.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_scene_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <memory>

namespace infra {

// Triggers scenes and then refreshes the cached records of what the scene changed.
class RestLightSceneAdapter : public domain::LightSceneAdapter,
                              public std::enable_shared_from_this<RestLightSceneAdapter>
{
public:
    RestLightSceneAdapter(std::shared_ptr<ISceneRestApi> sceneApi, std::shared_ptr<IGroupRestApi> groupApi,
        std::shared_ptr<ITaskModuleRestApi> taskModuleApi, std::shared_ptr<AggregatedGroupMapping> mapping);

    // The call, 500 ms for the controller to apply it, then the light values of the scene's groups and the
    // records of their automation read again.
    QCoro::Task<> triggerScene(domain::LightScene scene) override;

private:
    QCoro::Task<foundation::OrderedSet<QString>> automationOf(foundation::OrderedSet<QString> groupIds);

    std::shared_ptr<ISceneRestApi> m_sceneApi;
    std::shared_ptr<IGroupRestApi> m_groupApi;
    std::shared_ptr<ITaskModuleRestApi> m_taskModuleApi;
    std::shared_ptr<AggregatedGroupMapping> m_mapping;
};

} // namespace infra
