#pragma once

#include <memory>

namespace foundation {

// How a state holder decides that a new state equals the current one. Value states (structs, variants of
// structs) compare with ==; states of a class hierarchy, held as std::shared_ptr<const T>, compare by value
// through T's virtual equals(), never by pointer alone.
template <typename State> struct StateEquality
{
    static bool equal(const State& a, const State& b) { return a == b; }
};

template <typename T> struct StateEquality<std::shared_ptr<const T>>
{
    static bool equal(const std::shared_ptr<const T>& a, const std::shared_ptr<const T>& b)
    {
        if (a == b)
            return true;
        return a && b && a->equals(*b);
    }
};

} // namespace foundation
