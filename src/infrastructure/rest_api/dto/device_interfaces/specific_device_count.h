/*
 * A plain record of three counts, each bound to a required key of the same name, so the zeros here
 * are starting values and not a fallback for a missing key.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// The devices a DALI search found, by kind.
struct SpecificDeviceCount
{
    qint64 lights = 0;
    qint64 sensors = 0;
    qint64 switches = 0;

    static constexpr std::string_view recordName = "SpecificDeviceCount";
    static auto fields()
    {
        using R = SpecificDeviceCount;
        return std::tuple {
            required("lights", &R::lights),
            required("sensors", &R::sensors),
            required("switches", &R::switches),
        };
    }
};

} // namespace dto
