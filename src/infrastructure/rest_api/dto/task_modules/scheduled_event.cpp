#include "infrastructure/rest_api/dto/task_modules/scheduled_event.h"

#include <utility>

namespace dto {

int compareForSchedule(const Event& a, const Event& b)
{
    if (const int byDay = a.compareWeekdayTo(b); byDay != 0)
        return byDay;
    if (const int byKind = a.compareEventTypeTo(b); byKind != 0)
        return byKind;
    return a.compareTimeTo(b);
}

QList<ScheduledEvent> sortedForSchedule(QList<ScheduledEvent> events)
{
    for (qsizetype i = 1; i < events.size(); ++i) {
        for (qsizetype j = i; j > 0 && compareForSchedule(events[j].event, events[j - 1].event) < 0; --j)
            std::swap(events[j], events[j - 1]);
    }
    return events;
}

} // namespace dto
