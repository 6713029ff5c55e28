#pragma once

#include <QHashFunctions>

#include <optional>

namespace domain {

// Hash of an optional value that tells an empty value from every present one.
template <typename T>
size_t qHashOptional(const std::optional<T>& value, size_t seed = 0)
{
    return value ? qHashMulti(seed, true, *value) : ::qHash(false, seed);
}

} // namespace domain
