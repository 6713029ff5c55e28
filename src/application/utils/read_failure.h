#pragma once

#include "domain/light_management/domain_error/domain_error.h"

#include <exception>

namespace app {

// What a failed read of the controller leaves a holder with: a domain error as it is; any other failure on
// the way (an answer cut off in its body, a broken connection, a body that is no text) as `technicalError`,
// as an answer that never came is. Every holder that reads turns whatever its read threw into its error
// state with this, so none stays "loading" once its request has ended.
domain::DomainError readFailureOf(const std::exception_ptr& thrown);

} // namespace app
