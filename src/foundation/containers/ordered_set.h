#pragma once

#include "foundation/containers/position_index.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <ranges>
#include <utility>
#include <vector>

namespace foundation {

// A set that iterates in insertion order; two sets are equal when they hold the same elements in any
// order. contains() is a hash look-up when T has std::hash or qHash, else a linear walk; remove() is linear.
template <typename T> class OrderedSet
{
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> values)
    {
        for (const auto& value : values)
            insert(value);
    }
    template <std::ranges::input_range R> explicit OrderedSet(const R& values)
    {
        for (const auto& value : values)
            insert(value);
    }

    // Adds at the end; an element already held keeps its place and nothing changes.
    bool insert(T value)
    {
        if (contains(value))
            return false;
        m_index.appended(value, m_items, identity);
        m_items.push_back(std::move(value));
        return true;
    }

    bool remove(const T& value)
    {
        const auto position = positionOf(value);
        if (!position)
            return false;
        m_index.erased(value, *position);
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(*position));
        return true;
    }

    template <typename Predicate> std::size_t removeIf(Predicate predicate)
    {
        std::vector<T> doomed;
        std::ranges::copy_if(m_items, std::back_inserter(doomed), predicate);
        for (const auto& value : doomed)
            remove(value);
        return doomed.size();
    }

    bool contains(const T& value) const { return positionOf(value).has_value(); }
    // Makes room for this many elements, so that filling the set up to them allocates once.
    void reserve(std::size_t count)
    {
        m_index.reserve(count, m_items, identity);
        m_items.reserve(count);
    }

    void clear()
    {
        m_items.clear();
        m_index.clear();
    }

    std::size_t size() const { return m_items.size(); }
    bool isEmpty() const { return m_items.empty(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    // The elements in insertion order.
    const std::vector<T>& values() const { return m_items; }

    friend bool operator==(const OrderedSet& a, const OrderedSet& b)
    {
        if (a.size() != b.size())
            return false;
        // Sets compared are mostly in the same order (a copy, a read-back of what was written): pairs equal
        // in order need no look-up, which for tens of thousands of elements took milliseconds.
        const auto differing = std::ranges::mismatch(a.m_items, b.m_items).in1;
        return std::all_of(differing, a.m_items.cend(), [&b](const T& value) { return b.contains(value); });
    }

private:
    std::optional<std::size_t> positionOf(const T& value) const
    {
        return m_index.find(value, m_items, identity);
    }

    static const T& identity(const T& item) { return item; }

    std::vector<T> m_items;
    detail::PositionIndex<T> m_index;
};

} // namespace foundation
