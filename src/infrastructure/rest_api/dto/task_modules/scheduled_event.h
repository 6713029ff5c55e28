#pragma once

#include "infrastructure/rest_api/dto/task_modules/event.h"

#include <QList>
#include <QString>

namespace dto {

// An event of a schedule together with the path of the scene it calls; the two travel as a pair so
// that ordering the events never separates them.
struct ScheduledEvent
{
    Event event;
    QString scenePath;
};

// Weekday, then sunrise before sunset, then time: the three comparisons of Event in turn.
int compareForSchedule(const Event& a, const Event& b);

// The events in schedule order; events in no order keep their given order. The comparison is not
// transitive (a sunset at 05:00, an absolute time at 06:00 and a sunrise at 07:00 form a cycle), so it
// is used only by a stable insertion sort, which stays within bounds and ends for any comparison;
// std::sort would not.
QList<ScheduledEvent> sortedForSchedule(QList<ScheduledEvent> events);

} // namespace dto
