#include "presentation/utils/errors/name_validity_error_message.h"

#include "l10n/app_localizations.h"

namespace ui {

std::optional<QString> getNameValidityErrorMessage(
    domain::NameValidity validity, const l10n::AppLocalizations& texts)
{
    using domain::NameValidity;
    switch (validity) {
    case NameValidity::empty:
        return texts.simple_text_constant_error_empty_name();
    case NameValidity::tooLong:
        return texts.simple_text_constant_error_name_too_long();
    case NameValidity::forbiddenCharacters:
        return texts.simple_text_constant_forbidden_special_characters();
    case NameValidity::nameAlreadyExists:
        return texts.simple_text_constant_name_already_exists();
    case NameValidity::initial:
    case NameValidity::allowed:
        break;
    }
    return std::nullopt;
}

} // namespace ui
