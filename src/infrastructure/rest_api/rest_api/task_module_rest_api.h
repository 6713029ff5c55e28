#pragma once

#include "infrastructure/rest_api/rest_api/base_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

namespace infra {

// The plain task-module client: one request per operation, no state.
class TaskModuleRestApi : public ITaskModuleRestApi, private BaseRestApi
{
public:
    TaskModuleRestApi(std::shared_ptr<IRestCaller> restCaller, std::shared_ptr<ApiUtils> apiUtils);

    QCoro::Task<dto::TaskModuleList> getTaskModuleList() override;
    QCoro::Task<dto::TaskModule> getTaskModule(QString moduleId) override;
    QCoro::Task<QString> createTaskModule(QString type, QString name) override;
    QCoro::Task<> renameTaskModule(QString moduleId, QString name) override;
    QCoro::Task<> deleteTaskModule(QString moduleId) override;
    QCoro::Task<> putTaskModuleData(QString moduleId, dto::Json data) override;
    QCoro::Task<> postTaskModuleData(QString moduleId, dto::Json data) override;
    QCoro::Task<> setTaskModuleActive(QString moduleId, bool active) override;
    QCoro::Task<> activateTaskModule(QString moduleId) override;
    QCoro::Task<> deactivateTaskModule(QString moduleId) override;
    QCoro::Task<> deactivateDimFunction(QString moduleId) override;
    QCoro::Task<> setTaskModuleInputSwitch(QString moduleId, QString switchId) override;
    QCoro::Task<> setTaskModuleInputSensorGroup(QString moduleId, QString sensorGroupId) override;
    QCoro::Task<> addOutputGroupToTaskModule(QString moduleId, QString groupId) override;
    QCoro::Task<> removeTaskModuleOutputGroup(QString moduleId, QString groupId) override;
    QCoro::Task<> linkTaskModules(QString sourceModuleId, QString targetModuleId) override;
    QCoro::Task<> removeLinkFromTaskModule(QString sourceModuleId, QString targetModuleId) override;
    QCoro::Task<> addScene(QString moduleId, QString sceneId) override;
    QCoro::Task<> removeScene(QString moduleId, QString sceneId) override;
    QCoro::Task<> putSceneMemory(QString moduleId, QString sceneId, dto::Json sceneMemory) override;

    void invalidateIds(foundation::OrderedSet<QString>) override { }
    void invalidateList() override { }
    void invalidateAll() override { }
    QCoro::Task<> reload() override;

private:
    // Makes the object `inputId` of the kind `kind` (its path from `inputUri`) the module's input.
    QCoro::Task<> setInput(
        QString moduleId, QString kind, QString inputId, QString (*inputUri)(const QString&));
};

} // namespace infra
