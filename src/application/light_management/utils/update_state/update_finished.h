#pragma once

#include "application/light_management/utils/update_state/update_finished_mixin.h"
#include "application/light_management/utils/update_state/update_state.h"
#include "domain/value_hash.h"
#include "foundation/text/text_form.h"

#include <memory>

namespace app {

// A change has been written; `updatedData` (compared) holds the entities as they are now, unless every
// entity of the type is affected. Operation-specific subclasses tell readers what kind of change it was.
template <typename T> class UpdateFinished : public UpdateState<T>, public UpdateFinishedMixin<T>
{
public:
    using Data = typename UpdateState<T>::Data;

    // Holds `updatedData` itself.
    explicit UpdateFinished(Data updatedData)
        : UpdateFinishedMixin<T>(std::move(updatedData), false)
    {
    }

    static std::shared_ptr<const UpdateFinished> allDataAffected()
    {
        return std::make_shared<const UpdateFinished>(AllDataAffected {});
    }

    QString toString() const override
    {
        return foundation::TextForm(typeName())
            .field(QStringLiteral("updatedData"), this->updatedData())
            .field(QStringLiteral("areAllDataAffected"), this->areAllDataAffected())
            .toString();
    }

    // Only for allDataAffected() of this class and its subclasses.
    struct AllDataAffected
    {
    };
    explicit UpdateFinished(AllDataAffected)
        : UpdateFinishedMixin<T>(Data(), true)
    {
    }

protected:
    virtual QString typeName() const
    {
        return QStringLiteral("UpdateFinished<") + updateEntityName<T>() + u'>';
    }
    bool sameFields(const UpdateState<T>& other) const override
    {
        return this->updatedData() == static_cast<const UpdateFinished&>(other).updatedData();
    }
    size_t fieldHash(size_t seed) const override { return domain::qHashUnordered(this->updatedData(), seed); }
};

// True for an UpdateFinished of any kind.
template <typename T> const UpdateFinished<T>* asUpdateFinished(const UpdateStatePtr<T>& state)
{
    return dynamic_cast<const UpdateFinished<T>*>(state.get());
}

} // namespace app
