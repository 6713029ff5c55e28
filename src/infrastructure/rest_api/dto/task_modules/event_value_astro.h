#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/event_time.h"

namespace dto {

// A sunrise or sunset event: offset in minutes and the window of day times in which it may fire.
struct EventValueAstro
{
    EventTime max {};
    EventTime min {};
    qint64 offset = 0;

    static constexpr std::string_view recordName = "EventValueAstro";
    static auto fields()
    {
        return std::tuple {
            required("max", &EventValueAstro::max),
            required("min", &EventValueAstro::min),
            required("offset", &EventValueAstro::offset),
        };
    }
};

} // namespace dto
