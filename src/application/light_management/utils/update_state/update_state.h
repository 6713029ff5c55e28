#pragma once

#include "application/light_management/utils/update_state/update_entity_name.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/events/event.h"

#include <QString>

#include <memory>
#include <typeinfo>

namespace app {

// What a mutating state holder reports about a change to entities of type T; the same values are its
// states and the events that readers of T receive on the event bus. Immutable. Two values are equal when
// they are of exactly the same class (an operation-specific finished value never equals a plain one, and
// values of different entity types never meet) and their compared fields are equal.
template <typename T> class UpdateState : public foundation::Event
{
public:
    using Data = foundation::OrderedSet<T>;

    bool equals(const foundation::Event& other) const
    {
        return typeid(*this) == typeid(other) && sameFields(static_cast<const UpdateState&>(other));
    }
    size_t hash(size_t seed = 0) const { return fieldHash(::qHash(typeid(*this).hash_code(), seed)); }
    // "UpdateFinished<Group>(updatedData: {...}, areAllDataAffected: false)" and so on.
    virtual QString toString() const = 0;

    friend size_t qHash(const UpdateState& state, size_t seed = 0) { return state.hash(seed); }

protected:
    // `other` is of this value's class.
    virtual bool sameFields(const UpdateState& other) const = 0;
    virtual size_t fieldHash(size_t seed) const = 0;
};

// How holders keep and publish update states.
template <typename T> using UpdateStatePtr = std::shared_ptr<const UpdateState<T>>;

// Whether the value is of exactly the class V (subclasses of V do not count).
template <typename V, typename T> bool isExactly(const UpdateStatePtr<T>& state)
{
    return state && typeid(*state) == typeid(V);
}

} // namespace app
