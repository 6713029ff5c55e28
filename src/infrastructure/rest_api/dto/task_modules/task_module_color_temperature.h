#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// The colour temperature of a colour-sequence step.
struct TaskModuleColorTemperature
{
    qint64 minimum = 0;
    qint64 maximum = 0;
    qint64 value = 0;

    static constexpr std::string_view recordName = "TaskModuleColorTemperature";
    static auto fields()
    {
        using R = TaskModuleColorTemperature;
        return std::tuple { required("minimum", &R::minimum), required("maximum", &R::maximum),
            required("value", &R::value) };
    }
};

} // namespace dto
