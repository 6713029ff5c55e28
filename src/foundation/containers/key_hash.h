#pragma once

#include <QHashFunctions>

#include <concepts>
#include <cstddef>
#include <functional>

namespace foundation {

template <typename T>
concept StdHashable = requires(const T& value)
{
    {
        std::hash<T> {}(value)
        } -> std::convertible_to<std::size_t>;
};

template <typename T>
concept QtHashable = requires(const T& value)
{
    {
        qHash(value, std::size_t {})
        } -> std::convertible_to<std::size_t>;
};

// A type the ordered containers can index by hash; any other type is looked up by a linear walk.
template <typename T>
concept Hashable = StdHashable<T> || QtHashable<T>;

// Hashes with std::hash when the type has it, else with the qHash found for it.
template <Hashable T> struct KeyHash
{
    std::size_t operator()(const T& value) const
    {
        if constexpr (StdHashable<T>)
            return std::hash<T> {}(value);
        else
            return qHash(value, std::size_t {});
    }
};

} // namespace foundation
