#include "domain/light_management/domain_error/domain_error_of.h"

#include "domain/light_management/domain_error/domain_error_exception.h"

namespace domain {

DomainError domainErrorOf(const std::exception_ptr& failure)
{
    try {
        std::rethrow_exception(failure);
    } catch (const DomainErrorException& error) {
        return error.error();
    } catch (...) {
        return DomainError::unknown;
    }
}

} // namespace domain
