#pragma once

#include "infrastructure/rest_api/dto/record/record.h"

#include <QString>

namespace dto {

// What a scene stored in a group does to its colour; -1 where the controller does not say.
struct ColorControlSceneMemory
{
    qint64 saturation = -1;
    qint64 hue = -1;
    qint64 colorTemperature = -1; // kelvin
    QString lastColorSetBy {};

    static constexpr std::string_view recordName = "ColorControlSceneMemory";
    static auto fields()
    {
        using R = ColorControlSceneMemory;
        return std::tuple {
            defaulted("saturation", &R::saturation),
            defaulted("hue", &R::hue),
            defaulted("colorTemperature", &R::colorTemperature),
            defaulted("lastColorSetBy", &R::lastColorSetBy),
        };
    }
};

} // namespace dto
