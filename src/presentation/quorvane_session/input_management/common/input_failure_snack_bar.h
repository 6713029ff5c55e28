#pragma once

#include "application/light_management/utils/update_state/update_state.h"
#include "domain/light_management/domain_error/domain_error.h"
#include "domain/light_management/group/group.h"

class QWidget;

namespace ui {

// Shows a failed write of the inputs screens in the error snack bar of the context's window.
void showInputFailureSnackBar(QWidget* context, const domain::DomainError& error);
// The same for a group write that ended in failure; any other end shows nothing.
void showGroupUpdateFailure(QWidget* context, const app::UpdateStatePtr<domain::Group>& end);

} // namespace ui
