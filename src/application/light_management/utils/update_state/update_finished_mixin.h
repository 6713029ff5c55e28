#pragma once

#include "foundation/containers/ordered_set.h"

#include <utility>

namespace app {

// The fields of a written change: the entities as they are afterwards, or all of their type.
template <typename T> class UpdateFinishedMixin
{
public:
    const foundation::OrderedSet<T>& updatedData() const { return m_updatedData; }
    // Readers reload every entity of the type; not compared.
    bool areAllDataAffected() const { return m_areAllDataAffected; }

protected:
    UpdateFinishedMixin(foundation::OrderedSet<T> updatedData, bool areAllDataAffected)
        : m_updatedData(std::move(updatedData))
        , m_areAllDataAffected(areAllDataAffected)
    {
    }

private:
    foundation::OrderedSet<T> m_updatedData;
    bool m_areAllDataAffected;
};

} // namespace app
