#pragma once

#include "domain/light_management/domain_error/domain_error.h"

#include <exception>

namespace domain {

// The error a failure carries: its own for a DomainErrorException, `unknown` for anything else.
DomainError domainErrorOf(const std::exception_ptr& failure);

} // namespace domain
