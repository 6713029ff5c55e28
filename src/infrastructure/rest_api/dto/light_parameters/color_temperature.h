#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// Present colour temperature of a group with its range, kelvin. Lenient: each value absent reads as -1.
// Not the domain value object of the same name.
struct ColorTemperature
{
    qint64 minimum = -1;
    qint64 maximum = -1;
    qint64 value = -1;

    static constexpr std::string_view recordName = "ColorTemperature";
    static auto fields()
    {
        return std::tuple {
            defaulted("minimum", &ColorTemperature::minimum),
            defaulted("maximum", &ColorTemperature::maximum),
            defaulted("value", &ColorTemperature::value),
        };
    }
};

} // namespace dto
