#include "presentation/utils/errors/failure_content.h"

#include "domain/quorvane_system/communication/communication_error_exception.h"
#include "domain/quorvane_system/error_handling/session_error.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/error_content.h"
#include "presentation/utils/om_widgets/om_snack_bar.h"

#include <chrono>

namespace ui {

namespace {

domain::CommunicationError communicationErrorOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const domain::CommunicationErrorException& e) {
        return e.error();
    } catch (...) {
        return domain::CommunicationError::unknown;
    }
}

} // namespace

FailureContent FailureContent::of(const std::exception_ptr& failure, const l10n::AppLocalizations& texts)
{
    // A failure is always shown, even one the session would rate below a warning.
    const domain::SessionError error(domain::ErrorLevel::critical, domain::ErrorGroup::communication,
        failure ? communicationErrorOf(failure) : domain::CommunicationError::unknown);
    return { .title = ErrorContent::getErrorTitle(error, texts),
        .message = ErrorContent::getErrorMessage(error, texts) };
}

void FailureContent::showSnackBar(QWidget* context, const std::exception_ptr& failure)
{
    const FailureContent content = of(failure, ContextExtensions::l10n(context));
    OmSnackBar::showSnackBar(context, std::chrono::seconds(4), content.message, content.title);
}

} // namespace ui
