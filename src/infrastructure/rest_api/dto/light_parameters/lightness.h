#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// Present lightness of a group with its range; all three values are required.
struct Lightness
{
    qint64 minimum = 0;
    qint64 maximum = 0;
    qint64 value = 0;

    static constexpr std::string_view recordName = "Lightness";
    static auto fields()
    {
        return std::tuple {
            required("minimum", &Lightness::minimum),
            required("maximum", &Lightness::maximum),
            required("value", &Lightness::value),
        };
    }
};

} // namespace dto
