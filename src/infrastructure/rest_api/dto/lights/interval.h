#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// Range and value of an action-resend interval; all three are required.
struct Interval
{
    qint64 minimum = 0;
    qint64 maximum = 0;
    qint64 value = 0;

    static constexpr std::string_view recordName = "Interval";
    static auto fields()
    {
        return std::tuple {
            required("minimum", &Interval::minimum),
            required("maximum", &Interval::maximum),
            required("value", &Interval::value),
        };
    }
};

} // namespace dto
