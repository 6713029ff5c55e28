#pragma once

#include <QString>

namespace ui {

// How a user description typed for an input device stands; `initial` before any input.
enum class UserDescriptionValidity { initial, allowed, tooLong, forbiddenCharacters };

// Allowed up to the controller's length limit (untrimmed; an empty text is allowed), too long beyond it.
UserDescriptionValidity validateUserDescription(const QString& text);

} // namespace ui
