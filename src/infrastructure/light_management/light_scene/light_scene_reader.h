#pragma once

#include "domain/light_management/light_scene/light_scene.h"
#include "infrastructure/rest_api/aggregated_group/aggregated_group_mapping.h"
#include "infrastructure/rest_api/dto/scenes/scene_list.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_scene_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace infra {

// Assembles light scenes from the scene list, the scenes' tags, the groups' own scene memories and the
// scene memories of the groups' automation. Keeps nothing; the caching clients serve repeated reads.
class LightSceneReader : public std::enable_shared_from_this<LightSceneReader>
{
public:
    LightSceneReader(std::shared_ptr<ISceneRestApi> sceneApi, std::shared_ptr<IGroupRestApi> groupApi,
        std::shared_ptr<ITaskModuleRestApi> taskModuleApi, std::shared_ptr<AggregatedGroupMapping> mapping);

    // The scenes of the list, in list order; only those of `ids` when given.
    QCoro::Task<foundation::OrderedSet<domain::LightScene>> read(
        dto::SceneList list, std::optional<foundation::OrderedSet<QString>> ids);

private:
    QCoro::Task<domain::LightScene> assemble(dto::Scene entry, QList<QString> defaultScenes);
    QCoro::Task<QString> iconTagOf(QString sceneId);
    QCoro::Task<domain::LightScene::Scenarios> scenariosOf(QString sceneId);
    QCoro::Task<domain::LightScene::Functions> functionsOf(
        std::shared_ptr<AggregatedGroup> group, QString sceneId);
    QCoro::Task<domain::LightScene::Functions> groupMemoryFunctions(QString groupId, QString sceneId);
    QCoro::Task<std::optional<domain::LightFunction>> presenceDetection(
        std::shared_ptr<AggregatedGroup> group, QString sceneId);
    QCoro::Task<std::optional<domain::LightFunction>> automaticBrightness(
        std::shared_ptr<AggregatedGroup> group, QString sceneId);
    QCoro::Task<std::optional<domain::LightFunction>> automaticColorTemperature(
        std::shared_ptr<AggregatedGroup> group, QString sceneId);

    std::shared_ptr<ISceneRestApi> m_sceneApi;
    std::shared_ptr<IGroupRestApi> m_groupApi;
    std::shared_ptr<ITaskModuleRestApi> m_taskModuleApi;
    std::shared_ptr<AggregatedGroupMapping> m_mapping;
    // The placeholder of a group whose own memory sets nothing.
    const domain::EmptyGroupLightFunction m_placeholder = domain::EmptyGroupLightFunction::getDummyFunction();
};

} // namespace infra
