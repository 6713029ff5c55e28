#include "infrastructure/rest_api/dto/switches/button_state.h"

namespace dto {

ButtonState buttonStateFromString(const QString& text)
{
    for (const auto& entry : EnumTable<ButtonState>::entries) {
        const auto name = QLatin1StringView(entry.name.data(), qsizetype(entry.name.size()));
        if (text.compare(name, Qt::CaseInsensitive) == 0)
            return entry.value;
    }
    // Empty or unknown text ends here, while "CLICKED" has already matched clicked.
    return ButtonState::released;
}

domain::ButtonState toDomain(ButtonState state)
{
    switch (state) {
    case ButtonState::pressed:
        return domain::ButtonState::pressed;
    case ButtonState::longPressed:
        return domain::ButtonState::longPressed;
    case ButtonState::released:
        return domain::ButtonState::released;
    case ButtonState::clicked:
        return domain::ButtonState::clicked;
    case ButtonState::doubleClicked:
        return domain::ButtonState::doubleClicked;
    case ButtonState::stuck:
        return domain::ButtonState::stuck;
    }
    // Reached only by a value that is none of the enumerators, such as one cast from an integer.
    return domain::ButtonState::unknown;
}

} // namespace dto
