#include "application/utils/read_failure.h"

#include "domain/light_management/domain_error/domain_error_exception.h"

namespace app {

domain::DomainError readFailureOf(const std::exception_ptr& thrown)
{
    try {
        std::rethrow_exception(thrown);
    } catch (const domain::DomainErrorException& error) {
        return error.error();
    } catch (...) {
        return domain::DomainError::technicalError;
    }
}

} // namespace app
