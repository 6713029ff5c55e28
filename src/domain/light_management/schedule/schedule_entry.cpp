/*
 * Pairs an event with its output and answers two questions about the event's time, each by first
 * finding out which kind of event it holds.
 */
#include "domain/light_management/schedule/schedule_entry.h"

#include "foundation/text/text_form.h"

#include <algorithm>

namespace domain {

ScheduleEntry::ScheduleEntry(ScheduleEvent event, ScheduleOutput output)
    : m_event(std::move(event))
    , m_output(std::move(output))
{
}

bool ScheduleEntry::hasSameTimeEvent(const ScheduleEvent& event) const
{
    if (const auto* own = m_event.asAstro()) {
        const auto* other = event.asAstro();
        return other && own->type == other->type && own->minTime == other->minTime
            && own->maxTime == other->maxTime;
    }
    const auto* other = event.asAbsoluteTime();
    // Past the branch above, the own event can only be an absolute time, so it is dereferenced
    // unchecked; the argument may still be of the other kind.
    return other && m_event.asAbsoluteTime()->time == other->time;
}

bool ScheduleEntry::isTimeWithinRange(
    const std::optional<foundation::Time>& time, const Weekdays& weekdays) const
{
    const auto* astro = m_event.asAstro();
    if (!time || !astro)
        return false;
    // One common day is enough; an empty set on either side gives false.
    const bool sharesDay
        = std::ranges::any_of(weekdays, [astro](Weekday day) { return astro->weekdays.contains(day); });
    // With limits 05:00 and 07:00, 07:00 is within the range and 07:01 is not.
    return sharesDay && astro->minTime <= *time && *time <= astro->maxTime;
}

QString ScheduleEntry::toString() const
{
    return foundation::TextForm(QStringLiteral("ScheduleEntry"))
        .field(QStringLiteral("event"), m_event)
        .field(QStringLiteral("output"), m_output)
        .toString();
}

} // namespace domain
