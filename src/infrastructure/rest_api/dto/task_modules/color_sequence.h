/*
 * Describes one colour step as a record, with fields() pairing each key with its member. The flags
 * and the two optional values stand apart: nothing here ties colorTemperatureActive to
 * colorTemperature, so test the optional itself before reading it.
 */
#pragma once

#include "infrastructure/rest_api/dto/record/record.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_color_temperature.h"
#include "infrastructure/rest_api/dto/task_modules/task_module_lightness.h"

#include <optional>

namespace dto {

// One colour step of a colour sequencer.
struct ColorSequence
{
    bool colorTemperatureActive = false;
    // Required like the index and the three flags, so the 0 here belongs to a default-built step
    // and does not stand in for a missing key.
    qint64 distanceToNext = 0;
    bool hsActive = false;
    qint64 index = 0;
    bool lightnessActive = false;
    std::optional<TaskModuleColorTemperature> colorTemperature {};
    std::optional<TaskModuleLightness> lightness {};

    static constexpr std::string_view recordName = "ColorSequence";
    static auto fields()
    {
        using R = ColorSequence;
        return std::tuple {
            required("colorTemperatureActive", &R::colorTemperatureActive),
            required("distanceToNext", &R::distanceToNext),
            required("hsActive", &R::hsActive),
            required("index", &R::index),
            required("lightnessActive", &R::lightnessActive),
            nullable("colorTemperature", &R::colorTemperature).whenSet(),
            nullable("lightness", &R::lightness).whenSet(),
        };
    }
};

} // namespace dto
