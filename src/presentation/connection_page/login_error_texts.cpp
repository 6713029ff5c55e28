/*
 * Turns a login state into the texts for a form's two error places. Rejected credentials may fill
 * either or both, depending on their validation; the other two failures use only the password's
 * place.
 */
#include "presentation/connection_page/login_error_texts.h"

#include "application/quorvane_system/quorvane_connection_state.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/errors/error_content.h"

namespace ui {

LoginErrorTexts LoginErrorTexts::of(
    const app::QuorvaneConnectionState& state, const l10n::AppLocalizations& texts)
{
    using State = app::QuorvaneConnectionState;
    if (const auto* unauthorized = state.as<State::Unauthorized>()) {
        return { ErrorContent::getIPErrorMessage(*unauthorized->validation, texts),
            ErrorContent::getPasswordErrorMessage(*unauthorized->validation, texts) };
    }
    if (state.is<State::NotAllowed>())
        return { std::nullopt, texts.connection_refused_updating() };
    if (state.is<State::Error>())
        return { std::nullopt, texts.connection_modal_error_unknown() };
    // Empty values also clear texts left by an earlier state, since the form passes both on at
    // every render.
    return {};
}

} // namespace ui
