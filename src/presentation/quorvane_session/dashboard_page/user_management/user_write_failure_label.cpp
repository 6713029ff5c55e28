/*
 * Turns the end of a user write into what the label shows: the error of a failed write, or nothing
 * for any other end.
 */
#include "presentation/quorvane_session/dashboard_page/user_management/user_write_failure_label.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "domain/light_management/domain_error/domain_error_exception.h"

namespace ui {

UserWriteFailureLabel::UserWriteFailureLabel(QWidget* parent)
    : FailureLabel(QStringLiteral("UserWriteFailure"), parent)
{
}

void UserWriteFailureLabel::showEnd(const std::shared_ptr<const app::UpdateState<domain::User>>& ended)
{
    const auto* failure = app::asUpdateFailure(ended);
    if (!failure) {
        hide();
        return;
    }
    // showFailure is given an exception pointer, so the error is wrapped in one without a throw
    // here.
    showFailure(std::make_exception_ptr(domain::DomainErrorException(failure->error())));
}

} // namespace ui
