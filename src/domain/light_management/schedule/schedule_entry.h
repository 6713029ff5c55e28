#pragma once

#include "domain/light_management/schedule/schedule_event.h"
#include "domain/light_management/schedule/schedule_output.h"

#include <optional>

namespace domain {

// One line of a schedule: when it fires and what it then does.
class ScheduleEntry
{
public:
    ScheduleEntry(ScheduleEvent event, ScheduleOutput output);

    const ScheduleEvent& event() const { return m_event; }
    const ScheduleOutput& output() const { return m_output; }

    // Whether `event` fires at the same moment as this entry's event, whatever the weekdays: astro events
    // of one type with equal limits (offsets aside), absolute events at the same time.
    bool hasSameTimeEvent(const ScheduleEvent& event) const;
    // Whether `time` lies within the limits of this entry's astro event (both included) on one of
    // `weekdays`; never for an absolute-time event or an absent time.
    bool isTimeWithinRange(const std::optional<foundation::Time>& time, const Weekdays& weekdays) const;

    QString toString() const;

    friend bool operator==(const ScheduleEntry&, const ScheduleEntry&) = default;
    friend size_t qHash(const ScheduleEntry& entry, size_t seed = 0)
    {
        return qHashMulti(seed, entry.m_event, entry.m_output);
    }

private:
    ScheduleEvent m_event;
    ScheduleOutput m_output;
};

} // namespace domain
