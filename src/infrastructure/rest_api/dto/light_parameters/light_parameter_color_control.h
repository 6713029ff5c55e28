/*
 * Combines a group's colour temperature and lightness with flags such as colorTemperatureActive.
 * No key is required, but a gap shows in two ways: colorTemperature is present as an object in any
 * case, while the other members stay unset.
 */
#pragma once

#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/light_parameters/color_temperature.h"
#include "infrastructure/rest_api/dto/light_parameters/lightness.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

#include <optional>

namespace dto {

// Answer of ".../colorcontrol" of a light group.
struct LightParameterColorControl
{
    // Can be read without a test; when the key is missing, its minimum, maximum and value all
    // stand at -1.
    ColorTemperature colorTemperature {};
    // Has three states: unset means not told, which differs from a given false.
    std::optional<bool> colorTemperatureActive {};
    std::optional<EventSupport> eventSupport {};
    std::optional<bool> hsActive {};
    std::optional<QString> lastColorSetBy {};
    // Optional because Lightness has no fallback values: its own three keys are required once the
    // object is there.
    std::optional<Lightness> lightness {};
    std::optional<bool> lightnessActive {};
    std::optional<bool> readOnly {};

    static constexpr std::string_view recordName = "LightParameterColorControl";
    static auto fields()
    {
        using R = LightParameterColorControl;
        return std::tuple {
            defaulted("colorTemperature", &R::colorTemperature),
            nullable("colorTemperatureActive", &R::colorTemperatureActive).whenSet(),
            nullable("eventSupport", &R::eventSupport).whenSet(),
            nullable("hsActive", &R::hsActive).whenSet(),
            nullable("lastColorSetBy", &R::lastColorSetBy).whenSet(),
            nullable("lightness", &R::lightness).whenSet(),
            nullable("lightnessActive", &R::lightnessActive).whenSet(),
            nullable("readOnly", &R::readOnly).whenSet(),
        };
    }
};

} // namespace dto
