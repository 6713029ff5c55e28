#pragma once

#include "domain/light_management/name_parameter/name_validity.h"

#include <QString>
#include <optional>

namespace l10n {
class AppLocalizations;
}

namespace ui {

// The error line of a name field; none while the name is untouched or allowed.
std::optional<QString> getNameValidityErrorMessage(
    domain::NameValidity validity, const l10n::AppLocalizations& texts);

} // namespace ui
