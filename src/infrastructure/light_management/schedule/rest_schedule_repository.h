#pragma once

#include "domain/light_management/schedule/schedule_repository.h"
#include "infrastructure/light_management/schedule/schedule_codec.h"
#include "infrastructure/rest_api/rest_api/i_task_module_rest_api.h"

#include <QHash>

#include <memory>

namespace infra {

// The schedules of the controller: its scene sequencers with absolute eventing. Events this system cannot
// read are kept per schedule and written back unchanged when that schedule is saved.
class RestScheduleRepository : public domain::ScheduleRepository,
                               public std::enable_shared_from_this<RestScheduleRepository>
{
public:
    explicit RestScheduleRepository(std::shared_ptr<ITaskModuleRestApi> taskModules);

    QCoro::Task<> reload() override;
    QCoro::Task<domain::Schedule> createByName(QString name) override;
    QCoro::Task<> deleteById(QString id) override;
    QCoro::Task<domain::Schedule> applyChangedAttributes(
        domain::Schedule stored, domain::Schedule changed) override;

private:
    QCoro::Task<> readAll();
    // The module as a schedule, or none when it is no absolute scene sequencer.
    QCoro::Task<std::optional<ScheduleCodec::Read>> readSchedule(QString moduleId);
    // Reads the module back and puts its schedule into the set; a module that is no schedule is a logic
    // error.
    QCoro::Task<domain::Schedule> readBack(QString moduleId);
    // The writes of what differs; stops at the first that fails.
    QCoro::Task<> writeChanges(domain::Schedule stored, domain::Schedule changed);
    QCoro::Task<> writeEntries(domain::Schedule changed);

    std::shared_ptr<ITaskModuleRestApi> m_taskModules;
    QHash<QString, QList<dto::ScheduledEvent>> m_unreadable;
};

} // namespace infra
