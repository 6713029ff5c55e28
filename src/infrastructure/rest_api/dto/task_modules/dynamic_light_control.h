/*
 * Carries a flag with a whole-number factor; both keys are required, so the values below only
 * serve an object built in code.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

struct DynamicLightControl
{
    bool active = false;
    qint64 correctionFactor = 0;

    static constexpr std::string_view recordName = "DynamicLightControl";
    static auto fields()
    {
        return std::tuple {
            required("active", &DynamicLightControl::active),
            required("correctionFactor", &DynamicLightControl::correctionFactor),
        };
    }
};

} // namespace dto
