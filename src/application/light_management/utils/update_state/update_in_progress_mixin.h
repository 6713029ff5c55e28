#pragma once

#include "foundation/containers/ordered_set.h"

#include <utility>

namespace app {

// The fields of a running change: the entities being changed, or all of their type.
template <typename T> class UpdateInProgressMixin
{
public:
    const foundation::OrderedSet<T>& updatingData() const { return m_updatingData; }
    // Readers treat such a value as concerning every entity of the type; not compared.
    bool areAllDataAffected() const { return m_areAllDataAffected; }

protected:
    UpdateInProgressMixin(foundation::OrderedSet<T> updatingData, bool areAllDataAffected)
        : m_updatingData(std::move(updatingData))
        , m_areAllDataAffected(areAllDataAffected)
    {
    }

private:
    foundation::OrderedSet<T> m_updatingData;
    bool m_areAllDataAffected;
};

} // namespace app
