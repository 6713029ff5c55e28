#pragma once

#include "domain/light_management/logical_device/button_state.h"
#include "infrastructure/rest_api/dto/record/enum_table.h"

#include <QString>

namespace dto {

// What happened at a push-button, as the controller words it.
enum class ButtonState { pressed, longPressed, released, clicked, doubleClicked, stuck };

// Lenient reading for live events: the value whose name matches regardless of case, else released.
ButtonState buttonStateFromString(const QString& text);
domain::ButtonState toDomain(ButtonState state);

} // namespace dto

template <> struct dto::EnumTable<dto::ButtonState>
{
    static constexpr std::string_view name = "ButtonState";
    static constexpr std::array entries {
        EnumEntry { ButtonState::pressed, "pressed", "Pressed" },
        EnumEntry { ButtonState::longPressed, "longPressed", "LongPressed" },
        EnumEntry { ButtonState::released, "released", "Released" },
        EnumEntry { ButtonState::clicked, "clicked", "Clicked" },
        EnumEntry { ButtonState::doubleClicked, "doubleClicked", "DoubleClicked" },
        EnumEntry { ButtonState::stuck, "stuck", "Stuck" },
    };
};
