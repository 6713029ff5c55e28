/*
 * Pairs a flag with a percentage; either key may be absent.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

struct DimToLevel
{
    bool dimToLevel = false;
    // -1 is no valid percentage, so an absent level differs from 0.
    qint64 dimToLevelInPercent = -1;

    static constexpr std::string_view recordName = "DimToLevel";
    static auto fields()
    {
        return std::tuple {
            defaulted("dimToLevel", &DimToLevel::dimToLevel),
            defaulted("dimToLevelInPercent", &DimToLevel::dimToLevelInPercent),
        };
    }
};

} // namespace dto
