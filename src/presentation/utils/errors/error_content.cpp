#include "presentation/utils/errors/error_content.h"

#include "domain/quorvane_system/error_handling/session_error.h"
#include "domain/quorvane_system/quorvane_connection/credentials/credentials_validation.h"
#include "l10n/app_localizations.h"

namespace ui {

using domain::CommunicationError;
using domain::ErrorGroup;
using domain::InputErrorReason;

std::optional<QString> ErrorContent::getPasswordErrorMessage(
    const domain::CredentialsValidation& validation, const Texts& texts)
{
    return passwordMessage(validation.passwordError(), texts);
}

std::optional<QString> ErrorContent::getIPErrorMessage(
    const domain::CredentialsValidation& validation, const Texts& texts)
{
    return addressMessage(validation.addressError(), texts);
}

std::optional<QString> ErrorContent::passwordMessage(InputErrorReason reason, const Texts& texts)
{
    switch (reason) {
    case InputErrorReason::none:
        return std::nullopt;
    case InputErrorReason::tooShort:
        return texts.connection_modal_error_password_too_short();
    case InputErrorReason::empty:
        return texts.connection_modal_error_password_empty();
    case InputErrorReason::wrong:
        return texts.dialog_wrong_password_or_username_text();
    case InputErrorReason::invalid:
    case InputErrorReason::tooLong:
        break;
    }
    return texts.connection_modal_error_unknown();
}

std::optional<QString> ErrorContent::addressMessage(InputErrorReason reason, const Texts& texts)
{
    switch (reason) {
    case InputErrorReason::none:
        return std::nullopt;
    case InputErrorReason::empty:
    case InputErrorReason::invalid:
        return texts.manual_connection_modal_error_ip_invalid();
    case InputErrorReason::wrong:
        return texts.manual_connection_modal_error_wrong_credentials();
    case InputErrorReason::tooShort:
    case InputErrorReason::tooLong:
        break;
    }
    return texts.connection_modal_error_unknown();
}

bool ErrorContent::isShown(const domain::SessionError& error)
{
    return error.level() == domain::ErrorLevel::warning || error.level() == domain::ErrorLevel::critical;
}

QString ErrorContent::getErrorTitle(const domain::SessionError& error, const Texts& texts)
{
    if (!isShown(error))
        return {};
    switch (error.group()) {
    case ErrorGroup::communication:
        return communicationTitle(error.communicationError(), texts);
    case ErrorGroup::connection:
        return texts.page_container_network_error_title();
    case ErrorGroup::none:
        return {};
    case ErrorGroup::firmware:
    case ErrorGroup::unknown:
        break;
    }
    return texts.error_dialog_title_unknown_error();
}

QString ErrorContent::communicationTitle(std::optional<CommunicationError> error, const Texts& texts)
{
    switch (error.value_or(CommunicationError::unknown)) {
    case CommunicationError::crashed:
        return texts.error_dialog_title_quorvane_crashed();
    case CommunicationError::noAnswer:
    case CommunicationError::notFound:
        return texts.error_dialog_title_no_answer();
    case CommunicationError::invalidAnswer:
        return texts.error_dialog_title_answer_incorrect();
    case CommunicationError::missingInformation:
        return texts.error_dialog_title_request_argument_incorrect();
    case CommunicationError::badRequest:
        return texts.error_dialog_title_request_incorrect();
    case CommunicationError::configurationForbidden:
        return texts.error_dialog_title_configuration_incorrect();
    case CommunicationError::foreignConfiguration:
        return texts.error_snackbar_title_foreign_configuration();
    default:
        return texts.error_dialog_title_unknown_error();
    }
}

QString ErrorContent::getErrorMessage(const domain::SessionError& error, const Texts& texts)
{
    if (!isShown(error))
        return {};
    if (error.group() == ErrorGroup::communication && error.communicationError())
        return getCommunicationErrorMessage(error.communicationError(), texts);
    if (error.group() == ErrorGroup::connection)
        return texts.page_container_network_error_message();
    return {};
}

QString ErrorContent::getCommunicationErrorMessage(
    std::optional<CommunicationError> error, const Texts& texts)
{
    if (!error)
        return {};
    switch (*error) {
    case CommunicationError::foreignConfiguration:
        return texts.error_snackbar_info_quorvane_foreign_configuration();
    case CommunicationError::noAnswer:
    case CommunicationError::notFound:
        return texts.error_dialog_info_no_answer();
    case CommunicationError::badRequest:
        return texts.error_dialog_info_request_incorrect();
    case CommunicationError::configurationForbidden:
        return texts.error_dialog_info_configuration_incorrect();
    case CommunicationError::crashed:
        return texts.error_dialog_info_quorvane_crashed();
    case CommunicationError::invalidAnswer:
        return texts.error_dialog_info_answer_incorrect();
    case CommunicationError::missingInformation:
        return texts.error_dialog_info_request_argument_incorrect();
    default:
        return texts.error_dialog_info_unknown_error();
    }
}

} // namespace ui
