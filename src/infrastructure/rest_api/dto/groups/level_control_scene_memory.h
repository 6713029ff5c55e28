/*
 * Carries twelve optional values of a scene, all bound the same way under keys equal to their
 * member names. Each is unset on its own, so one missing value does not affect the rest, and a
 * value that was not given is left out on writing instead of turning into 0 or -1.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <optional>

namespace dto {

// What a scene stored in a group does to its level. The system reads only `level`; the rest travels
// as the controller sends it.
struct LevelControlSceneMemory
{
    std::optional<qint64> levelMax {};
    std::optional<qint64> levelMin {};
    std::optional<qint64> maxLevelMax {};
    std::optional<qint64> maxLevelMin {};
    std::optional<qint64> minLevelMax {};
    std::optional<qint64> minLevelMin {};
    std::optional<qint64> perceivedBrightnessMax {};
    std::optional<qint64> perceivedBrightnessMin {};
    // Test this before use: unset means the scene gives no level, which is different from a level
    // of 0. LightParameterLevelControl marks the same gap with -1, so the two need converting
    // before they are compared.
    std::optional<qint64> level {};
    std::optional<qint64> maxLevel {};
    std::optional<qint64> minLevel {};
    std::optional<qint64> perceivedBrightness {};

    static constexpr std::string_view recordName = "LevelControlSceneMemory";
    static auto fields()
    {
        using R = LevelControlSceneMemory;
        return std::tuple {
            nullable("levelMax", &R::levelMax).whenSet(),
            nullable("levelMin", &R::levelMin).whenSet(),
            nullable("maxLevelMax", &R::maxLevelMax).whenSet(),
            nullable("maxLevelMin", &R::maxLevelMin).whenSet(),
            nullable("minLevelMax", &R::minLevelMax).whenSet(),
            nullable("minLevelMin", &R::minLevelMin).whenSet(),
            nullable("perceivedBrightnessMax", &R::perceivedBrightnessMax).whenSet(),
            nullable("perceivedBrightnessMin", &R::perceivedBrightnessMin).whenSet(),
            nullable("level", &R::level).whenSet(),
            nullable("maxLevel", &R::maxLevel).whenSet(),
            nullable("minLevel", &R::minLevel).whenSet(),
            nullable("perceivedBrightness", &R::perceivedBrightness).whenSet(),
        };
    }
};

} // namespace dto
