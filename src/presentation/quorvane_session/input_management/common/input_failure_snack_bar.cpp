#include "presentation/quorvane_session/input_management/common/input_failure_snack_bar.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "presentation/utils/errors/failure_content.h"

namespace ui {

void showInputFailureSnackBar(QWidget* context, const domain::DomainError& error)
{
    FailureContent::showSnackBar(context, std::make_exception_ptr(domain::DomainErrorException(error)));
}

} // namespace ui
