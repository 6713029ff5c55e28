#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

namespace dto {

// The identify state a scene stored in a group carries.
struct IdentifySceneMemory
{
    bool identify = false;
    qint64 identifyTime = 0;
    qint64 remainingTime = -1;

    static constexpr std::string_view recordName = "IdentifySceneMemory";
    static auto fields()
    {
        return std::tuple {
            required("identify", &IdentifySceneMemory::identify),
            required("identifyTime", &IdentifySceneMemory::identifyTime),
            defaulted("remainingTime", &IdentifySceneMemory::remainingTime),
        };
    }
};

} // namespace dto
