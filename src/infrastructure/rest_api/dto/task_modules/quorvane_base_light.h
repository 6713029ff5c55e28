#pragma once

#include "domain/light_management/light_parameter/base_light.h"
#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// The base light of a presence control: a DALI level (0 = off) and a follow-up time in seconds
// (0 = none).
struct QuorvaneBaseLight
{
    qint64 followUpTimeSeconds = 0;
    qint64 level = 0;

    // The domain base light: level clamped to 85..254, follow-up time in whole minutes rounded up within
    // the follow-up bounds (no follow-up time gives the default 10 minutes, switched off).
    domain::BaseLight toBaseLight() const;
    // Off as level 0; follow-up time 0 unless both the light and its follow-up are on.
    static QuorvaneBaseLight fromBaseLight(const domain::BaseLight& baseLight);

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
