#pragma once

#include "domain/quorvane_system/communication/communication_error.h"
#include "domain/quorvane_system/quorvane_connection/credentials/input_error_reason.h"

#include <QString>
#include <optional>

namespace domain {
class CredentialsValidation;
class SessionError;
} // namespace domain

namespace l10n {
class AppLocalizations;
}

namespace ui {

// What the user reads about a refused login value or a session error: the titles carry the codes C1 to
// C7 (communication), U1 (unknown) and N1 (network).
class ErrorContent
{
public:
    using Texts = l10n::AppLocalizations;

    static std::optional<QString> getPasswordErrorMessage(
        const domain::CredentialsValidation& validation, const Texts& texts);
    static std::optional<QString> getIPErrorMessage(
        const domain::CredentialsValidation& validation, const Texts& texts);
    static std::optional<QString> passwordMessage(domain::InputErrorReason reason, const Texts& texts);
    static std::optional<QString> addressMessage(domain::InputErrorReason reason, const Texts& texts);

    // Empty unless the error is a warning or critical.
    static QString getErrorTitle(const domain::SessionError& error, const Texts& texts);
    static QString getErrorMessage(const domain::SessionError& error, const Texts& texts);
    static QString getCommunicationErrorMessage(
        std::optional<domain::CommunicationError> error, const Texts& texts);

private:
    static QString communicationTitle(std::optional<domain::CommunicationError> error, const Texts& texts);
    static bool isShown(const domain::SessionError& error);
};

} // namespace ui
