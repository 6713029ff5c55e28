#pragma once

#include "infrastructure/rest_api/dto/event_support/event_support.h"
#include "infrastructure/rest_api/dto/record/record.h"

#include <optional>

namespace dto {

// Answer of ".../onoff" of a light group or a single light.
struct LightParameterOnOff
{
    bool state = false;
    std::optional<EventSupport> eventSupport {};

    static constexpr std::string_view recordName = "LightParameterOnOff";
    static auto fields()
    {
        return std::tuple {
            defaulted("on", &LightParameterOnOff::state).named("state"),
            nullable("eventSupport", &LightParameterOnOff::eventSupport).whenSet(),
        };
    }
};

} // namespace dto
