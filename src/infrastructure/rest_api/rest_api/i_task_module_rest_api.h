/*
 * Declares how callers list, create, change, link and delete task modules, without tying them to a
 * plain client or a cache. Modules are addressed by id, and the id that createTaskModule answers
 * is what the later operations take. The requests are coroutine tasks that take their arguments by
 * value, so an implementing coroutine keeps its own copies while it is suspended. The invalidate
 * operations are ordinary calls with nothing to await, whereas reload is a task.
 */
#pragma once

#include "foundation/containers/ordered_set.h"
#include "infrastructure/rest_api/dto/record/json.h"
#include "infrastructure/rest_api/dto/task_modules/task_module.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_list.h"

#include <QCoro/QCoroTask>
#include <QString>

namespace infra {

// The controller's task modules (automation blocks), "rest/devices/taskmodules".
class ITaskModuleRestApi
{
public:
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~ITaskModuleRestApi() = default;

    virtual QCoro::Task<dto::TaskModuleList> getTaskModuleList() = 0;
    virtual QCoro::Task<dto::TaskModule> getTaskModule(QString moduleId) = 0;
    // `type` is a task-module type's JSON value; the new module's id.
    virtual QCoro::Task<QString> createTaskModule(QString type, QString name) = 0;
    virtual QCoro::Task<> renameTaskModule(QString moduleId, QString name) = 0;
    virtual QCoro::Task<> deleteTaskModule(QString moduleId) = 0;
    virtual QCoro::Task<> putTaskModuleData(QString moduleId, dto::Json data) = 0;
    virtual QCoro::Task<> postTaskModuleData(QString moduleId, dto::Json data) = 0;
    virtual QCoro::Task<> setTaskModuleActive(QString moduleId, bool active) = 0;
    virtual QCoro::Task<> activateTaskModule(QString moduleId) = 0;
    virtual QCoro::Task<> deactivateTaskModule(QString moduleId) = 0;
    virtual QCoro::Task<> deactivateDimFunction(QString moduleId) = 0;
    virtual QCoro::Task<> setTaskModuleInputSwitch(QString moduleId, QString switchId) = 0;
    virtual QCoro::Task<> setTaskModuleInputSensorGroup(QString moduleId, QString sensorGroupId) = 0;
    virtual QCoro::Task<> addOutputGroupToTaskModule(QString moduleId, QString groupId) = 0;
    virtual QCoro::Task<> removeTaskModuleOutputGroup(QString moduleId, QString groupId) = 0;
    // The order of the two ids matters: both are module ids of the same type, so the compiler does
    // not notice a swap.
    virtual QCoro::Task<> linkTaskModules(QString sourceModuleId, QString targetModuleId) = 0;
    virtual QCoro::Task<> removeLinkFromTaskModule(QString sourceModuleId, QString targetModuleId) = 0;
    virtual QCoro::Task<> addScene(QString moduleId, QString sceneId) = 0;
    virtual QCoro::Task<> removeScene(QString moduleId, QString sceneId) = 0;
    virtual QCoro::Task<> putSceneMemory(QString moduleId, QString sceneId, dto::Json sceneMemory) = 0;

    // Cache operations: nothing in the plain client, whose reload finishes at once.
    virtual void invalidateIds(foundation::OrderedSet<QString> moduleIds) = 0;
    // Separate from invalidateIds, so a caller can name the list without naming a module.
    virtual void invalidateList() = 0;
    virtual void invalidateAll() = 0;
    virtual QCoro::Task<> reload() = 0;
};

} // namespace infra
