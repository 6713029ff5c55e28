/*
 * Triggers a light scene on the controller and, once the call has returned and the scene has had
 * time to take effect, brings the cached groups and task modules behind it up to date. The module
 * ids are collected from the scene's groups, both clients are invalidated for just those ids, and
 * the two reloads run one after the other.
 */
#include "infrastructure/light_management/light_scene/rest_light_scene_adapter.h"

#include "foundation/async/time_source.h"

#include <chrono>

namespace infra {
namespace {

constexpr std::chrono::milliseconds applyTime { 500 };

} // namespace

RestLightSceneAdapter::RestLightSceneAdapter(std::shared_ptr<ISceneRestApi> sceneApi,
    std::shared_ptr<IGroupRestApi> groupApi, std::shared_ptr<ITaskModuleRestApi> taskModuleApi,
    std::shared_ptr<AggregatedGroupMapping> mapping)
    : m_sceneApi(std::move(sceneApi))
    , m_groupApi(std::move(groupApi))
    , m_taskModuleApi(std::move(taskModuleApi))
    , m_mapping(std::move(mapping))
{
}

QCoro::Task<> RestLightSceneAdapter::triggerScene(domain::LightScene scene)
{
    // Keeps the adapter alive across the suspensions below, also for automationOf, which holds no
    // reference of its own.
    auto self = shared_from_this();
    auto call = m_sceneApi->callScene(scene.id());
    co_await std::move(call);
    const foundation::OrderedSet<QString> groupIds = scene.groupIds();
    auto collect = automationOf(groupIds);
    const foundation::OrderedSet<QString> moduleIds = co_await std::move(collect);
    auto pause = foundation::delay(applyTime);
    co_await std::move(pause);
    // Done only after the wait: a read during it could otherwise fill the caches again with values
    // from before the scene took effect.
    m_groupApi->invalidateIds(groupIds);
    m_taskModuleApi->invalidateIds(moduleIds);
    auto groups = m_groupApi->reload();
    co_await std::move(groups);
    auto modules = m_taskModuleApi->reload();
    co_await std::move(modules);
}

QCoro::Task<foundation::OrderedSet<QString>> RestLightSceneAdapter::automationOf(
    foundation::OrderedSet<QString> groupIds)
{
    // A set, so a module that several groups share is listed once.
    foundation::OrderedSet<QString> moduleIds;
    for (const QString& groupId : groupIds) {
        auto find = m_mapping->findByGroupId(groupId);
        const std::shared_ptr<AggregatedGroup> group = co_await std::move(find);
        if (group->automaticLightControlId())
            moduleIds.insert(*group->automaticLightControlId());
        if (group->motionSensorControlId())
            moduleIds.insert(*group->motionSensorControlId());
        for (const QString& sequencerId : group->hclSequencerIds())
            moduleIds.insert(sequencerId);
    }
    co_return moduleIds;
}

} // namespace infra
