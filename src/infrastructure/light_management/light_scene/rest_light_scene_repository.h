#pragma once

#include "domain/light_management/light_scene/light_scene_repository.h"
#include "infrastructure/light_management/light_scene/light_scene_reader.h"
#include "infrastructure/light_management/light_scene/scene_scenario_writer.h"
#include "infrastructure/rest_api/aggregated_group/aggregated_group_mapping.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_scene_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <memory>

namespace infra {

// The controller's light scenes. Keeps no state and publishes nothing: every read assembles the scenes
// anew through the caching clients, and every write changes only what differs.
class RestLightSceneRepository : public domain::LightSceneRepository,
                                 public std::enable_shared_from_this<RestLightSceneRepository>
{
public:
    using SceneSet = domain::LightSceneRepository::SceneSet;
    using SceneNames = domain::LightSceneRepository::SceneNames;

    RestLightSceneRepository(std::shared_ptr<ISceneRestApi> sceneApi, std::shared_ptr<IGroupRestApi> groupApi,
        std::shared_ptr<ITaskModuleRestApi> taskModuleApi, std::shared_ptr<AggregatedGroupMapping> mapping);

    QCoro::Task<SceneSet> findAll() override;
    QCoro::Task<SceneSet> findByIds(foundation::OrderedSet<QString> ids) override;
    QCoro::Task<SceneSet> findByGroupIds(foundation::OrderedSet<QString> groupIds) override;
    QCoro::Task<SceneNames> findNamesByIds(foundation::OrderedSet<QString> ids) override;
    QCoro::Task<std::optional<QString>> findLastTriggeredSceneId() override;
    QCoro::Task<int> count() override;

    // Creates the scene with its name and icon; its groups and default flag come with later updates.
    QCoro::Task<domain::LightScene> create(domain::LightScene scene) override;
    // The scene's memories in groups and task modules are left to the controller.
    QCoro::Task<> deleteById(QString id) override;
    // Icon, name, member groups, what the scene sets per group, default flag; returns `updated`.
    QCoro::Task<domain::LightScene> applyChangedAttributes(
        domain::LightScene stored, domain::LightScene updated) override;

    // Gives each automatic light control or motion sensor control an inactive memory for every scene of
    // its group (its first output) that it has no memory for yet.
    QCoro::Task<> fillTaskmoduleWithInactiveSceneMemories(QList<dto::TaskModule> taskModules);

private:
    QCoro::Task<> writeIconTag(QString sceneId, QString iconTag);
    // The aggregated groups of the groups that left the scene, looked up before they were taken out.
    QCoro::Task<AggregatedGroupMapping::AggregatedGroups> writeMembers(
        domain::LightScene stored, domain::LightScene updated);
    QCoro::Task<> writeScenarios(domain::LightScene stored, domain::LightScene updated);
    QCoro::Task<> removeHclOfGroupsInNoScene(AggregatedGroupMapping::AggregatedGroups removed);
    QCoro::Task<> writeDefaultFlag(QString sceneId, bool isDefault);
    QCoro::Task<> fillWithInactiveMemories(dto::TaskModule module, SceneSet scenes);

    std::shared_ptr<ISceneRestApi> m_sceneApi;
    std::shared_ptr<IGroupRestApi> m_groupApi;
    std::shared_ptr<ITaskModuleRestApi> m_taskModuleApi;
    std::shared_ptr<AggregatedGroupMapping> m_mapping;
    std::shared_ptr<LightSceneReader> m_reader;
    std::shared_ptr<SceneScenarioWriter> m_writer;
};

} // namespace infra
