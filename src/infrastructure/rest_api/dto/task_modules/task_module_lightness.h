#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// The lightness of a colour-sequence step; value is in percent, 1 to 100.
struct TaskModuleLightness
{
    qint64 dali = 0;
    qint64 minimum = 0;
    qint64 maximum = 0;
    qint64 value = 0;

    static constexpr std::string_view recordName = "TaskModuleLightness";
    static auto fields()
    {
        using R = TaskModuleLightness;
        return std::tuple {
            required("dali", &R::dali),
            required("minimum", &R::minimum),
            required("maximum", &R::maximum),
            required("value", &R::value),
        };
    }
};

} // namespace dto
