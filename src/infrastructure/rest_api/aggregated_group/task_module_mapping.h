#pragma once

#include "domain/light_management/logical_device/basic_switch.h"
#include "infrastructure/rest_api/dto/sensor_groups/sensor_group.h"
#include "infrastructure/rest_api/dto/task_modules/task_module.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_type.h"
#include "infrastructure/rest_api/rest_api/i_sensor_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace infra {

// Task modules and sensor groups with all their details, the touch-dim modules a push-button drives, and
// the creation and deletion of task modules. Keeps no state of its own.
class TaskModuleMapping : public std::enable_shared_from_this<TaskModuleMapping>
{
public:
    TaskModuleMapping(std::shared_ptr<ITaskModuleRestApi> taskModuleApi,
        std::shared_ptr<ISensorGroupRestApi> sensorGroupApi);

    // The new module's id; empty when the controller gave none.
    QCoro::Task<QString> createTaskModule(dto::TaskModuleType type, QString name);
    // Every module of the controller, read by its id, in list order.
    QCoro::Task<QList<dto::TaskModule>> getTaskModuleList();
    // The touch-dim modules whose input is the switch `switchId`; "broadcast" finds the broadcast switch's.
    QCoro::Task<QList<dto::TaskModule>> getTaskModulesBySwitchId(QString switchId);
    QCoro::Task<std::optional<dto::TaskModule>> getBroadcastSwitchTaskModule();
    // The touch-dim modules among `modules` whose input is the switch `switchId`, as the lookups above
    // choose them; for callers that read the module list once for many switches.
    static QList<dto::TaskModule> touchDimsOfSwitch(
        const QList<dto::TaskModule>& modules, const QString& switchId);
    static QString broadcastSwitchId();
    // Every sensor group of the controller, read by its id, in list order.
    QCoro::Task<QList<dto::SensorGroup>> getSensorGroupList();
    // One after the other; the first failure ends it.
    QCoro::Task<> deleteTaskModules(QList<QString> moduleIds);
    // The touch-dim module a push-button in a group function drives, with the switch as its input.
    QCoro::Task<> createSwitchRelatedTaskModule(domain::BasicSwitch basicSwitch);
    // Drops every cached module, for a caller that no longer knows what a failed write left behind.
    void invalidateTaskModuleCaches();

private:
    std::shared_ptr<ITaskModuleRestApi> m_taskModuleApi;
    std::shared_ptr<ISensorGroupRestApi> m_sensorGroupApi;
};

} // namespace infra
