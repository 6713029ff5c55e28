/*
 * Expresses both edits as a function from the stored schedule to its replacement and passes it
 * with the id to handleUpdate, so a caller needs no schedule of its own.
 */
#include "domain/light_management/schedule/schedule_repository.h"

namespace domain {

QCoro::Task<> ScheduleRepository::updateEntry(
    QString scheduleId, std::optional<ScheduleEntry> entry, std::optional<ScheduleEntry> newEntry)
{
    auto change = [entry = std::move(entry), newEntry = std::move(newEntry)](const Schedule& stored) {
        ScheduleEntries entries = stored.entries();
        // Removal comes first: when both entries are equal, the entry ends up in the set, whereas
        // the reverse order would drop it.
        if (entry)
            entries.remove(*entry);
        if (newEntry)
            entries.insert(*newEntry);
        return Schedule(stored.name(), stored.id(), stored.active(), std::move(entries));
    };
    return handleUpdate(std::move(scheduleId), std::move(change));
}

QCoro::Task<> ScheduleRepository::activateSchedule(QString scheduleId, bool active)
{
    auto change = [active](const Schedule& stored) {
        return Schedule(stored.name(), stored.id(), active, stored.entries());
    };
    return handleUpdate(std::move(scheduleId), std::move(change));
}

} // namespace domain
