/*
 * Turns the validators' reasons into the text under an input field, where no value means no line.
 * No line does not mean valid input, so the dialogs decide from the reason itself whether to allow
 * sending.
 */
#include "presentation/quorvane_session/dashboard_page/user_management/user_input_messages.h"

#include "l10n/app_localizations.h"

namespace ui {

using domain::InputErrorReason;

std::optional<QString> UserInputMessages::name(InputErrorReason reason, const l10n::AppLocalizations& texts)
{
    // The cases are all listed without a default, so a compiler that warns about unhandled
    // enumerators can point here when a reason is added.
    switch (reason) {
    case InputErrorReason::empty:
        return texts.simple_text_constant_error_empty_name();
    case InputErrorReason::tooLong:
        return texts.simple_text_constant_error_name_too_long();
    case InputErrorReason::invalid:
        return texts.user_create_error_invalid_name();
    case InputErrorReason::tooShort:
    case InputErrorReason::wrong:
    case InputErrorReason::none:
        break;
    }
    return std::nullopt;
}

std::optional<QString> UserInputMessages::password(
    InputErrorReason reason, const l10n::AppLocalizations& texts)
{
    switch (reason) {
    case InputErrorReason::empty:
        return texts.simple_text_constant_error_empty_name();
    case InputErrorReason::tooShort:
        return texts.user_create_error_password_too_short();
    case InputErrorReason::tooLong:
        return texts.user_create_error_password_too_long();
    // These reasons give no line, but the dialogs still refuse a password whose reason is invalid
    // or wrong.
    case InputErrorReason::invalid:
    case InputErrorReason::wrong:
    case InputErrorReason::none:
        break;
    }
    return std::nullopt;
}

std::optional<QString> UserInputMessages::repeated(
    const QString& password, const QString& repeated, const l10n::AppLocalizations& texts)
{
    // "abcd" with an empty repeat gives no line, "abcd" with "abc" gives the mismatch. Callers
    // that need equality must compare the texts themselves.
    if (password.isEmpty() || repeated.isEmpty() || password == repeated)
        return std::nullopt;
    return texts.user_create_error_password_missmatch();
}

} // namespace ui
