#pragma once

#include "domain/light_management/light_function/automatic_mode.h"
#include "infrastructure/rest_api/dto/record/enum_table.h"

namespace dto {

// What a presence or push-button module may do to its outputs.
enum class SwitchMode { onlySwitchOn, onlySwitchOff, switchBoth, unknown };

// The presence-detection mode a switch mode stands for: switching both ways is fully automatic, every
// other mode semi-automatic.
domain::AutomaticMode automaticModeOf(SwitchMode mode);

// The switch mode written for a presence-detection mode: fully automatic switches both ways, semi-
// automatic only switches off (the user switches on). Taking the first switch mode that stands for
// the mode instead would write semi-automatic as "only switch on", which never switches the lights off.
SwitchMode switchModeFromAutomaticMode(domain::AutomaticMode mode);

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
