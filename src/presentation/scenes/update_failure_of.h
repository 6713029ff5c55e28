#pragma once

#include "application/light_management/utils/update_state/update_failure.h"
#include "domain/light_management/domain_error/domain_error_exception.h"

#include <exception>

namespace ui {

// The failure a mutating holder's state reports, as the exception the failure helpers explain; null for
// any other state.
template <typename T> std::exception_ptr updateFailureOf(const app::UpdateStatePtr<T>& state)
{
    if (const auto* failure = app::asUpdateFailure(state))
        return std::make_exception_ptr(domain::DomainErrorException(failure->error()));
    return nullptr;
}

} // namespace ui
