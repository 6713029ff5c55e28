#pragma once

#include "domain/light_management/mixins/delete_mixin.h"
#include "domain/light_management/schedule/schedule.h"
#include "domain/repositories/reactive_repository.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace domain {

// The schedules of the controller. Editors change them only through updateEntry and activateSchedule, which
// change the stored schedule of that id and write the difference; an unknown id changes nothing.
class ScheduleRepository : public ReactiveRepository<Schedule>, public DeleteMixin<Schedule>
{
public:
    // Reads all schedules from the controller and publishes them.
    virtual QCoro::Task<> reload() = 0;
    // Creates an empty, inactive schedule on the controller and returns it as stored.
    virtual QCoro::Task<Schedule> createByName(QString name) = 0;

    // Removes `entry` (when given) and adds `newEntry` (when given): deletes, replaces or adds an entry.
    QCoro::Task<> updateEntry(QString scheduleId, std::optional<ScheduleEntry> entry,
        std::optional<ScheduleEntry> newEntry = std::nullopt);
    QCoro::Task<> activateSchedule(QString scheduleId, bool active);
};

} // namespace domain
