#pragma once

#include "domain/light_management/domain_error/domain_error.h"

class QWidget;

namespace ui {

// A write that reached the page as a failure state: the kit's snack bar with its error texts.
void showFailureSnackBar(QWidget* context, domain::DomainError error);

} // namespace ui
