#pragma once

#include "domain/light_management/domain_error/domain_error.h"

namespace app {

// The field of a failed change: why it failed.
class UpdateFailureMixin
{
public:
    domain::DomainError error() const { return m_error; }

protected:
    explicit UpdateFailureMixin(domain::DomainError error)
        : m_error(error)
    {
    }

private:
    domain::DomainError m_error;
};

} // namespace app
