#pragma once

#include "application/light_management/utils/update_state/update_initial_mixin.h"
#include "application/light_management/utils/update_state/update_state.h"

namespace app {

// Nothing has happened yet: the first state of every mutating holder; it never reaches the bus.
template <typename T> class UpdateInitial final : public UpdateState<T>, public UpdateInitialMixin
{
public:
    QString toString() const override
    {
        return QStringLiteral("UpdateInitial<") + updateEntityName<T>() + QStringLiteral(">()");
    }

protected:
    bool sameFields(const UpdateState<T>&) const override { return true; }
    size_t fieldHash(size_t seed) const override { return seed; }
};

} // namespace app
