#include "infrastructure/rest_api/dto/task_modules/event.h"

#include <utility>

namespace dto {
namespace {

int compareNumbers(qint64 a, qint64 b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::optional<qint64> decimalOf(const std::optional<EventValueAbsolute>& field)
{
    if (!field)
        return std::nullopt;
    bool ok = false;
    const qint64 number = field->value.toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// The (hour, minute) an event is ordered by against an event of another kind: the absolute time, or the
// earliest time of an astronomical event. Values that are no integers count as 0.
std::pair<qint64, qint64> timeKey(const Event& event)
{
    if (event.isAbsoluteTime())
        return { decimalOf(event.hour).value_or(0), decimalOf(event.minute).value_or(0) };
    if (event.isSunSet())
        return { event.sunSet->min.hour, event.sunSet->min.minute };
    if (event.isSunRise())
        return { event.sunRise->min.hour, event.sunRise->min.minute };
    return { 0, 0 };
}

} // namespace

bool Event::isAbsoluteTime() const
{
    return minute && hour && !sunRise && !sunSet;
}

bool Event::isSunRise() const
{
    return sunRise && !minute && !hour && !sunSet;
}

bool Event::isSunSet() const
{
    return sunSet && !minute && !hour && !sunRise;
}

// Events without a day number (none, or "*" for every day) are in no order with any other event.
int Event::compareWeekdayTo(const Event& other) const
{
    const std::optional<qint64> day = decimalOf(dayOfWeek);
    const std::optional<qint64> otherDay = decimalOf(other.dayOfWeek);
    if (!day || !otherDay)
        return 0;
    return compareNumbers(*day, *otherDay);
}

int Event::compareEventTypeTo(const Event& other) const
{
    if (isSunRise() && other.isSunSet())
        return -1;
    if (isSunSet() && other.isSunRise())
        return 1;
    return 0;
}

int Event::compareTimeTo(const Event& other) const
{
    if (isSunRise() && other.isSunRise())
        return compareNumbers(sunRise->offset, other.sunRise->offset);
    if (isSunSet() && other.isSunSet())
        return compareNumbers(sunSet->offset, other.sunSet->offset);
    const auto [hourKey, minuteKey] = timeKey(*this);
    const auto [otherHour, otherMinute] = timeKey(other);
    const int byHour = compareNumbers(hourKey, otherHour);
    return byHour != 0 ? byHour : compareNumbers(minuteKey, otherMinute);
}

} // namespace dto
