#pragma once

#include "domain/light_management/light_scene/light_scene.h"
#include "infrastructure/rest_api/aggregated_group/aggregated_group.h"
#include "infrastructure/rest_api/rest_api/i_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace infra {

// Writes what a scene sets for one group where the controller keeps it: the group's own scene memory and
// the scene memories of the group's automatic light control, motion sensor control and HCL sequencer.
class SceneScenarioWriter : public std::enable_shared_from_this<SceneScenarioWriter>
{
public:
    using Functions = domain::LightScene::Functions;

    SceneScenarioWriter(
        std::shared_ptr<IGroupRestApi> groupApi, std::shared_ptr<ITaskModuleRestApi> taskModuleApi);

    // Writes the difference between the group's stored and desired functions in the scene.
    QCoro::Task<> write(
        std::shared_ptr<AggregatedGroup> group, QString sceneId, Functions stored, Functions desired);
    // Takes the scene out of the group's automatic light control, motion sensor control and first HCL
    // sequencer, where they have it.
    QCoro::Task<> removeFromModules(std::shared_ptr<AggregatedGroup> group, QString sceneId);
    // A new inactive memory for the scene.
    QCoro::Task<> addInactiveMemory(QString moduleId, QString sceneId);

private:
    QCoro::Task<> applyRemoved(std::shared_ptr<AggregatedGroup> group, QString sceneId, Functions desired,
        QList<domain::LightFunctionType> removed);
    QCoro::Task<> applyAddedAndChanged(std::shared_ptr<AggregatedGroup> group, QString sceneId,
        Functions desired, Functions addedAndChanged);
    QCoro::Task<> writeGroupMemory(QString groupId, QString sceneId, Functions desired);
    QCoro::Task<> writeModuleMemory(std::optional<QString> moduleId, QString sceneId, dto::Json memory);
    QCoro::Task<> writeAutomaticColorTemperature(
        std::shared_ptr<AggregatedGroup> group, QString sceneId, bool active);
    QCoro::Task<> removeSceneWhereHeld(std::optional<QString> moduleId, QString sceneId);
    // Switches the module's use of the scene on or off, adding the scene first when the module lacks it.
    QCoro::Task<> ensureAndSetSceneMemoryActivity(
        std::optional<QString> moduleId, QString sceneId, bool active);
    QCoro::Task<QList<dto::TaskModuleScene>> scenesOf(QString moduleId);

    std::shared_ptr<IGroupRestApi> m_groupApi;
    std::shared_ptr<ITaskModuleRestApi> m_taskModuleApi;
};

} // namespace infra
