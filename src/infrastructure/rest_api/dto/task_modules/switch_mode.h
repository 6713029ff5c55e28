#pragma once

#include "infrastructure/rest_api/dto/record/enum_table.h"

namespace dto {

// What a presence or push-button module may do to its outputs.
enum class SwitchMode { onlySwitchOn, onlySwitchOff, switchBoth, unknown };

} // namespace dto

template <> struct dto::EnumTable<dto::SwitchMode>
{
    static constexpr std::string_view name = "SwitchMode";
    static constexpr std::array entries {
        EnumEntry { SwitchMode::onlySwitchOn, "onlySwitchOn", "OnlySwitchOn" },
        EnumEntry { SwitchMode::onlySwitchOff, "onlySwitchOff", "OnlySwitchOff" },
        EnumEntry { SwitchMode::switchBoth, "switchBoth", "SwitchBoth" },
        EnumEntry { SwitchMode::unknown, "unknown", "Unknown" },
    };
};
