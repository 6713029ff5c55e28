#pragma once

#include "foundation/containers/ordered_set.h"

#include <optional>

namespace foundation {

// The empty set for an absent value, else the set of just that value.
template <typename T> OrderedSet<T> toSet(const std::optional<T>& value)
{
    return value ? OrderedSet<T> { *value } : OrderedSet<T> {};
}

} // namespace foundation
