#pragma once

#include "application/light_management/utils/update_state/change_failure.h"
#include "application/light_management/utils/update_state/update_failure_mixin.h"
#include "application/light_management/utils/update_state/update_state.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/text/text_form.h"

#include <exception>
#include <memory>

namespace app {

// A change failed with a domain error (compared); what it wrote before stays written.
template <typename T> class UpdateFailure final : public UpdateState<T>, public UpdateFailureMixin
{
public:
    explicit UpdateFailure(domain::DomainError error)
        : UpdateFailureMixin(error)
    {
    }

    QString toString() const override
    {
        return foundation::TextForm(QStringLiteral("UpdateFailure<") + updateEntityName<T>() + u'>')
            .field(QStringLiteral("error"), error())
            .toString();
    }

protected:
    bool sameFields(const UpdateState<T>& other) const override
    {
        return error() == static_cast<const UpdateFailure&>(other).error();
    }
    size_t fieldHash(size_t seed) const override { return ::qHash(static_cast<int>(error()), seed); }
};

template <typename T> const UpdateFailure<T>* asUpdateFailure(const UpdateStatePtr<T>& state)
{
    return dynamic_cast<const UpdateFailure<T>*>(state.get());
}

// How a command of a mutating holder ended: the state to publish and, when it threw something other than
// a DomainErrorException, that exception for its caller. A domain error ends it with a failure of that
// error; anything else with a failure of `unknown`, so the holder is never left busy.
template <typename T> struct CommandEnd
{
    UpdateStatePtr<T> state;
    std::exception_ptr unexpected = nullptr;

    static CommandEnd failed(const std::exception_ptr& thrown)
    {
        const ChangeFailure failure = ChangeFailure::of(thrown);
        return { std::make_shared<const UpdateFailure<T>>(failure.error), failure.unexpected };
    }
};

} // namespace app
