#pragma once

#include <QString>

namespace domain {

// What a push-button input reported last; `unknown` exists only in the domain.
enum class ButtonState {
    pressed,
    longPressed,
    released,
    clicked,
    doubleClicked,
    stuck,
    unknown,
};

QString toText(ButtonState state);

} // namespace domain
