#pragma once

#include <QHashFunctions>

#include <optional>

namespace domain {

// Hash of an optional value that tells an empty value from every present one.
template <typename T> size_t qHashOptional(const std::optional<T>& value, size_t seed = 0)
{
    return value ? qHashMulti(seed, true, *value) : ::qHash(false, seed);
}

} // namespace domain

namespace domain {

// Hash of a set whose equality ignores order: the same elements in any order hash alike.
template <typename Set> size_t qHashUnordered(const Set& values, size_t seed = 0)
{
    return qHashRangeCommutative(values.begin(), values.end(), seed);
}

} // namespace domain
