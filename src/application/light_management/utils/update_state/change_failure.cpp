#include "application/light_management/utils/update_state/change_failure.h"

#include "domain/light_management/domain_error/domain_error_exception.h"

namespace app {

ChangeFailure ChangeFailure::of(const std::exception_ptr& thrown)
{
    try {
        std::rethrow_exception(thrown);
    } catch (const domain::DomainErrorException& error) {
        return ChangeFailure { error.error() };
    } catch (...) {
        return ChangeFailure { domain::DomainError::unknown, thrown };
    }
}

} // namespace app
