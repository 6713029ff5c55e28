#pragma once

#include "domain/light_management/logical_device/basic_switch.h"
#include "foundation/containers/ordered_set.h"
#include "infrastructure/rest_api/aggregated_group/aggregated_group_mapping.h"
#include "infrastructure/rest_api/aggregated_group/caller_mapping.h"
#include "infrastructure/rest_api/aggregated_group/task_module_mapping.h"
#include "infrastructure/rest_api/dto/switches/switch.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_scene_rest_api.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace infra {

// The controller's push-button inputs as domain switches. A switch's function is no attribute of the
// switch on the controller: it is read from, and written as, the touch-dim modules that take the switch as
// input and the switch callers that list it. Keeps no state.
class RestBasicSwitchRepository : public std::enable_shared_from_this<RestBasicSwitchRepository>
{
public:
    using SwitchSet = foundation::OrderedSet<domain::BasicSwitch>;

    RestBasicSwitchRepository(std::shared_ptr<IDeviceRestApi> deviceApi,
        std::shared_ptr<ISceneRestApi> sceneApi, std::shared_ptr<TaskModuleMapping> taskModuleMapping,
        std::shared_ptr<CallerMapping> callerMapping,
        std::shared_ptr<AggregatedGroupMapping> aggregatedGroupMapping);

    QCoro::Task<SwitchSet> findAll();
    QCoro::Task<SwitchSet> findByIds(foundation::OrderedSet<QString> ids);
    // The switches that run in plug-and-play mode.
    QCoro::Task<SwitchSet> getBroadcastSwitches();
    // Gives a plug-and-play switch a task module or caller of its own; nothing for other switches, nor for
    // one that has its own already (made anew, it would lose the groups it drives).
    QCoro::Task<> ensureOwnTaskModuleExists(domain::BasicSwitch basicSwitch);
    // Rewrites the function when it changed (or when the switch is still served by the plug-and-play
    // module) and the scenes of a scene switch; the switch as the controller now reports it. Groups and
    // the name are not written here.
    QCoro::Task<domain::BasicSwitch> applyChangedAttributes(
        domain::BasicSwitch stored, domain::BasicSwitch changed);

private:
    QCoro::Task<SwitchSet> convert(QList<dto::Switch> records);
    QCoro::Task<bool> isBroadcastSwitch(QString switchId);
    // A plug-and-play switch with neither a module nor a caller of its own.
    QCoro::Task<bool> isServedByBroadcast(QString switchId);
    QCoro::Task<> updateSwitchFunction(domain::BasicSwitch basicSwitch);
    QCoro::Task<> removeSwitchRelatedTaskModules(domain::BasicSwitch basicSwitch);
    QCoro::Task<> createNewSwitchFunction(domain::BasicSwitch basicSwitch);
    // A caller the rewrite has just made (`fresh`) gets every scene of `changed`.
    QCoro::Task<> updateScenesInSwitchCaller(
        domain::BasicSwitch stored, domain::BasicSwitch changed, bool fresh);
    QCoro::Task<> writeFunctionAndScenes(domain::BasicSwitch stored, domain::BasicSwitch changed);
    void dropCachesOf(const QString& switchId);

    std::shared_ptr<IDeviceRestApi> m_deviceApi;
    std::shared_ptr<ISceneRestApi> m_sceneApi;
    std::shared_ptr<TaskModuleMapping> m_taskModuleMapping;
    std::shared_ptr<CallerMapping> m_callerMapping;
    std::shared_ptr<AggregatedGroupMapping> m_aggregatedGroupMapping;
};

} // namespace infra
