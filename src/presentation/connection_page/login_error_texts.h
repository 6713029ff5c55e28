#pragma once

#include <QString>

#include <optional>

namespace app {
class QuorvaneConnectionState;
}

namespace l10n {
class AppLocalizations;
}

namespace ui {

// What a login form shows under its address field (the user name field where there is none) and under
// its password field for a login state: failures only, nothing while a login runs or after it succeeded.
struct LoginErrorTexts
{
    std::optional<QString> address;
    std::optional<QString> password;

    static LoginErrorTexts of(const app::QuorvaneConnectionState& state, const l10n::AppLocalizations& texts);
};

} // namespace ui
