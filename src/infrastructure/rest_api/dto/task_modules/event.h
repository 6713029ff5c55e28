#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/event_value_absolute.h"
#include "infrastructure/rest_api/dto/task_modules/event_value_astro.h"

#include <optional>

namespace dto {

// One point in time at which a sequencer acts: an absolute time (minute and hour), or sunrise or
// sunset, optionally on one day of the week.
struct Event
{
    std::optional<EventValueAbsolute> minute {};
    std::optional<EventValueAbsolute> hour {};
    std::optional<EventValueAstro> sunRise {};
    std::optional<EventValueAstro> sunSet {};
    std::optional<EventValueAbsolute> dayOfWeek {};
    std::optional<EventValueAbsolute> dayOfYear {};

    // Each gives -1, 0 or 1 (this event first, no order, other first).
    int compareWeekdayTo(const Event& other) const;
    int compareEventTypeTo(const Event& other) const;
    int compareTimeTo(const Event& other) const;

    bool isAbsoluteTime() const;
    bool isSunRise() const;
    bool isSunSet() const;

    static constexpr std::string_view recordName = "Event";
    static auto fields()
    {
        return std::tuple {
            nullable("minute", &Event::minute).whenSet(),
            nullable("hour", &Event::hour).whenSet(),
            nullable("sunRise", &Event::sunRise).whenSet(),
            nullable("sunSet", &Event::sunSet).whenSet(),
            nullable("dayOfWeek", &Event::dayOfWeek).whenSet(),
            nullable("dayOfYear", &Event::dayOfYear).whenSet(),
        };
    }
};

} // namespace dto
