#pragma once

#include "domain/light_management/domain_error/domain_error.h"

#include <exception>

namespace app {

// What a change that threw reports: a domain error as it is, anything else as `unknown`, kept to be
// rethrown to the caller once the failure is published, so no holder or list is left busy.
struct ChangeFailure
{
    domain::DomainError error;
    std::exception_ptr unexpected = nullptr;

    static ChangeFailure of(const std::exception_ptr& thrown);

    void rethrowUnexpected() const
    {
        if (unexpected)
            std::rethrow_exception(unexpected);
    }
};

} // namespace app
