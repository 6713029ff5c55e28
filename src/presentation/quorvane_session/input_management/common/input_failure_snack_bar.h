#pragma once

#include "domain/light_management/domain_error/domain_error.h"

class QWidget;

namespace ui {

// Shows a failed write of the inputs screens in the error snack bar of the context's window.
void showInputFailureSnackBar(QWidget* context, const domain::DomainError& error);

} // namespace ui
