#pragma once

#include "domain/quorvane_system/quorvane_connection/credentials/input_error_reason.h"

#include <QString>

#include <optional>

namespace l10n {
class AppLocalizations;
}

namespace ui {

// The lines under the name and password fields of the user dialogs; none for a reason without one.
class UserInputMessages
{
public:
    static std::optional<QString> name(domain::InputErrorReason reason, const l10n::AppLocalizations& texts);
    static std::optional<QString> password(
        domain::InputErrorReason reason, const l10n::AppLocalizations& texts);
    // The mismatch shows only once both fields hold text.
    static std::optional<QString> repeated(
        const QString& password, const QString& repeated, const l10n::AppLocalizations& texts);
};

} // namespace ui
