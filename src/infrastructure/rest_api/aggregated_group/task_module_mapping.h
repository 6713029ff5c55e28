#pragma once

#include "domain/light_management/logical_device/basic_switch.h"
#include "foundation/async/async_mutex.h"
#include "infrastructure/rest_api/dto/sensor_groups/sensor_group.h"
#include "infrastructure/rest_api/dto/task_modules/task_module.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_type.h"
#include "infrastructure/rest_api/rest_api/i_sensor_group_rest_api.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace infra {

// Task modules and sensor groups with all their details, the touch-dim modules a push-button drives, and
// the creation and deletion of task modules. Keeps no state of its own; a push-button's module is built and
// looked for as a leftover only under its one lock, so a module half-way through its wiring is never taken
// for one.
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
    // The same for every switch at once, by the switch's id (the broadcast switch's aside: its modules are
    // known by their input's name alone): one pass for a conversion of many switches.
    static QHash<QString, QList<dto::TaskModule>> touchDimsBySwitch(const QList<dto::TaskModule>& modules);
    static QString broadcastSwitchId();
    // Every sensor group of the controller, read by its id, in list order.
    QCoro::Task<QList<dto::SensorGroup>> getSensorGroupList();
    // One after the other; the first failure ends it.
    QCoro::Task<> deleteTaskModules(QList<QString> moduleIds);
    // The touch-dim module a push-button in a group function drives, with the switch as its input. When a
    // step after the creation fails, the new module is deleted again (as far as the controller lets) and
    // the failure passed on.
    QCoro::Task<> createSwitchRelatedTaskModule(domain::BasicSwitch basicSwitch);
    // Deletes the touch-dim modules named after the push-button that have neither input nor outputs: what
    // a creation left when its wiring and its clean-up both failed, or its answer was lost.
    QCoro::Task<> deleteLeftoversOf(domain::BasicSwitch basicSwitch);
    static QList<QString> leftoversOf(const QList<dto::TaskModule>& modules, const QString& switchName);
    // Drops every cached module, for a caller that no longer knows what a failed write left behind.
    void invalidateTaskModuleCaches();

private:
    QCoro::Task<> wireSwitchModule(QString moduleId, domain::BasicSwitch basicSwitch);
    QCoro::Task<> deleteUnwired(QString moduleId);

    std::shared_ptr<ITaskModuleRestApi> m_taskModuleApi;
    std::shared_ptr<ISensorGroupRestApi> m_sensorGroupApi;
    foundation::AsyncMutex m_switchModules;
};

} // namespace infra
