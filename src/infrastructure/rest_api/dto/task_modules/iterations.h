#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// The controller's iteration count and limit of an eventing.
struct Iterations
{
    qint64 count = -1;
    qint64 maximum = -1;

    static constexpr std::string_view recordName = "Iterations";
    static auto fields()
    {
        return std::tuple { defaulted("count", &Iterations::count),
            defaulted("maximum", &Iterations::maximum) };
    }
};

} // namespace dto
