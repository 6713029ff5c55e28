/*
 * Wraps a domain error in an exception pointer, the form the shared snack bar function accepts,
 * and shows it.
 */
#include "presentation/quorvane_session/device_management/show_failure.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "presentation/utils/errors/failure_content.h"

namespace ui {

void showFailureSnackBar(QWidget* context, domain::DomainError error)
{
    FailureContent::showSnackBar(context, std::make_exception_ptr(domain::DomainErrorException(error)));
}

} // namespace ui
