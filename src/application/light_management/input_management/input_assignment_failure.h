#pragma once

#include "application/light_management/utils/update_state/update_state.h"
#include "domain/light_management/domain_error/domain_error.h"
#include "domain/light_management/group/group.h"
#include "foundation/text/text_form.h"

namespace app {

// The last operation on the input details failed with `error`.
class InputAssignmentFailure final : public UpdateState<domain::Group>
{
public:
    explicit InputAssignmentFailure(domain::DomainError error)
        : m_error(error)
    {
    }

    domain::DomainError error() const { return m_error; }

    QString toString() const override
    {
        return foundation::TextForm(QStringLiteral("InputAssignmentFailure"))
            .field(QStringLiteral("error"), m_error)
            .toString();
    }

protected:
    bool sameFields(const UpdateState<domain::Group>& other) const override
    {
        return m_error == static_cast<const InputAssignmentFailure&>(other).m_error;
    }
    size_t fieldHash(size_t seed) const override { return ::qHash(static_cast<int>(m_error), seed); }

private:
    domain::DomainError m_error;
};

} // namespace app
