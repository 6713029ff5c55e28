#pragma once

#include "domain/light_management/light_scene/light_scene.h"
#include "infrastructure/rest_api/aggregated_group/aggregated_group_mapping.h"
#include "infrastructure/rest_api/dto/scenes/scene_list.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_scene_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <QCoro/QCoroTask>
#include <QHash>

#include <memory>

namespace infra {

// Assembles light scenes from the scene list, the scenes' tags, the groups' own scene memories and the
// scene memories of the groups' automation. Every scene looks at every group, so one read takes each
// group's memories once for all its scenes. Keeps nothing between reads; the caching clients serve
// repeated ones.
class LightSceneReader : public std::enable_shared_from_this<LightSceneReader>
{
public:
    LightSceneReader(std::shared_ptr<ISceneRestApi> sceneApi, std::shared_ptr<IGroupRestApi> groupApi,
        std::shared_ptr<ITaskModuleRestApi> taskModuleApi, std::shared_ptr<AggregatedGroupMapping> mapping);

    // The scenes of the list, in list order; only those of `ids` when given.
    QCoro::Task<foundation::OrderedSet<domain::LightScene>> read(
        dto::SceneList list, std::optional<foundation::OrderedSet<QString>> ids);
    // A scene's name as its list entry gives it.
    static domain::Name nameOf(const dto::Scene& entry);

private:
    using FunctionsByScene = QHash<QString, domain::LightScene::Functions>;
    // One group as every scene sees it: its list entry and what its own memories and its automation's set,
    // by scene id.
    struct GroupScenes
    {
        QString groupId;
        std::optional<dto::Group> entry;
        FunctionsByScene functions;
    };

    QCoro::Task<QList<GroupScenes>> groupScenes();
    // What each group's memories set, by scene id.
    static QHash<QString, domain::LightScene::Scenarios> scenariosByScene(const QList<GroupScenes>& groups);
    QCoro::Task<QString> iconTagOf(QString sceneId);
    QCoro::Task<FunctionsByScene> functionsOf(std::shared_ptr<AggregatedGroup> group);
    QCoro::Task<FunctionsByScene> groupMemoryFunctions(QString groupId);
    QCoro::Task<FunctionsByScene> presenceDetection(std::shared_ptr<AggregatedGroup> group);
    QCoro::Task<FunctionsByScene> automaticBrightness(std::shared_ptr<AggregatedGroup> group);
    QCoro::Task<FunctionsByScene> automaticColorTemperature(std::shared_ptr<AggregatedGroup> group);

    std::shared_ptr<ISceneRestApi> m_sceneApi;
    std::shared_ptr<IGroupRestApi> m_groupApi;
    std::shared_ptr<ITaskModuleRestApi> m_taskModuleApi;
    std::shared_ptr<AggregatedGroupMapping> m_mapping;
    // The placeholder of a group whose own memory sets nothing.
    const domain::EmptyGroupLightFunction m_placeholder = domain::EmptyGroupLightFunction::getDummyFunction();
};

} // namespace infra
