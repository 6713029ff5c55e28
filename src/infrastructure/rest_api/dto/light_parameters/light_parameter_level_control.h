#pragma once

#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <optional>

namespace dto {

// Answer of ".../levelcontrol" of a light group or a single light; levels are DALI arc levels, -1 when
// the controller does not say.
struct LightParameterLevelControl
{
    qint64 level = -1;
    qint64 maxLevel = -1;
    qint64 minLevel = -1;
    qint64 perceivedBrightness = -1;
    std::optional<bool> readOnly {};
    std::optional<EventSupport> eventSupport {};

    static constexpr std::string_view recordName = "LightParameterLevelControl";
    static auto fields()
    {
        using R = LightParameterLevelControl;
        return std::tuple {
            defaulted("level", &R::level),
            defaulted("maxLevel", &R::maxLevel),
            defaulted("minLevel", &R::minLevel),
            defaulted("perceivedBrightness", &R::perceivedBrightness),
            nullable("readOnly", &R::readOnly).whenSet(),
            nullable("eventSupport", &R::eventSupport).whenSet(),
        };
    }
};

} // namespace dto
