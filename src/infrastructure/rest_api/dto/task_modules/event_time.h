#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// A time of day of an astronomical event's window.
struct EventTime
{
    qint64 hour = 0;
    qint64 minute = 0;

    static constexpr std::string_view recordName = "EventTime";
    static auto fields()
    {
        return std::tuple { required("hour", &EventTime::hour), required("minute", &EventTime::minute) };
    }
};

} // namespace dto
