#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// The base light of a presence control: a DALI level (0 = off) and a follow-up time in seconds
// (0 = none).
struct QuorvaneBaseLight
{
    qint64 followUpTimeSeconds = 0;
    qint64 level = 0;

    static constexpr std::string_view recordName = "QuorvaneBaseLight";
    static auto fields()
    {
        return std::tuple {
            required("followUpTime", &QuorvaneBaseLight::followUpTimeSeconds).named("followUpTimeSeconds"),
            required("level", &QuorvaneBaseLight::level),
        };
    }
};

} // namespace dto
