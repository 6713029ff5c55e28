/*
 * Routes domain errors and failed group updates to the error snack bar, wrapping each error in an
 * exception pointer because that is the form handed to FailureContent.
 */
#include "presentation/quorvane_session/input_management/common/input_failure_snack_bar.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "presentation/utils/errors/failure_content.h"

namespace ui {

void showInputFailureSnackBar(QWidget* context, const domain::DomainError& error)
{
    FailureContent::showSnackBar(context, std::make_exception_ptr(domain::DomainErrorException(error)));
}

void showGroupUpdateFailure(QWidget* context, const app::UpdateStatePtr<domain::Group>& end)
{
    // The cast gives null for an empty pointer as well as for other ends.
    if (const auto* failure = dynamic_cast<const app::UpdateFailure<domain::Group>*>(end.get()))
        showInputFailureSnackBar(context, failure->error());
}

} // namespace ui
