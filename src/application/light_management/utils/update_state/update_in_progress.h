#pragma once

#include "application/light_management/utils/update_state/update_in_progress_mixin.h"
#include "application/light_management/utils/update_state/update_state.h"
#include "domain/value_hash.h"
#include "foundation/text/text_form.h"

#include <memory>

namespace app {

// A change is running on `updatingData` (compared), or on every entity of the type.
template <typename T> class UpdateInProgress : public UpdateState<T>, public UpdateInProgressMixin<T>
{
public:
    using Data = typename UpdateState<T>::Data;

    // Holds `updatingData` itself.
    explicit UpdateInProgress(Data updatingData)
        : UpdateInProgressMixin<T>(std::move(updatingData), false)
    {
    }

    static std::shared_ptr<const UpdateInProgress> allDataAffected()
    {
        return std::shared_ptr<const UpdateInProgress>(new UpdateInProgress(Data(), true));
    }

    QString toString() const override
    {
        return foundation::TextForm(QStringLiteral("UpdateInProgress<") + updateEntityName<T>() + u'>')
            .field(QStringLiteral("updatingData"), this->updatingData())
            .field(QStringLiteral("areAllDataAffected"), this->areAllDataAffected())
            .toString();
    }

protected:
    bool sameFields(const UpdateState<T>& other) const override
    {
        return this->updatingData() == static_cast<const UpdateInProgress&>(other).updatingData();
    }
    size_t fieldHash(size_t seed) const override
    {
        return domain::qHashUnordered(this->updatingData(), seed);
    }

private:
    UpdateInProgress(Data updatingData, bool areAllDataAffected)
        : UpdateInProgressMixin<T>(std::move(updatingData), areAllDataAffected)
    {
    }
};

// True for exactly an UpdateInProgress: what makes a mutating holder busy.
template <typename T> bool isUpdateInProgress(const UpdateStatePtr<T>& state)
{
    return isExactly<UpdateInProgress<T>>(state);
}

} // namespace app
