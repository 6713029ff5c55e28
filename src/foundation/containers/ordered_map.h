#pragma once

#include "foundation/containers/position_index.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace foundation {

// A map that iterates in the order its keys were first inserted; two maps are equal when they hold the
// same entries in any order. Look-ups hash the key when K has std::hash or qHash, else walk the entries;
// remove() is linear.
template <typename K, typename V> class OrderedMap
{
public:
    using value_type = std::pair<K, V>;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries)
    {
        for (const auto& [key, value] : entries)
            insert(key, value);
    }

    // A new key goes to the end; a key already held gets the new value and keeps its place.
    void insert(K key, V value)
    {
        if (auto* held = find(key)) {
            *held = std::move(value);
            return;
        }
        m_index.appended(key, m_entries, keyOf);
        m_entries.emplace_back(std::move(key), std::move(value));
    }

    bool remove(const K& key)
    {
        const auto position = positionOf(key);
        if (!position)
            return false;
        m_index.erased(key, *position);
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(*position));
        return true;
    }

    bool contains(const K& key) const { return positionOf(key).has_value(); }

    const V* find(const K& key) const
    {
        const auto position = positionOf(key);
        return position ? &m_entries[*position].second : nullptr;
    }
    V* find(const K& key) { return const_cast<V*>(std::as_const(*this).find(key)); }

    std::optional<V> value(const K& key) const
    {
        const auto* held = find(key);
        return held ? std::optional<V>(*held) : std::nullopt;
    }

    // The value of a key that must be present.
    const V& at(const K& key) const
    {
        const auto* held = find(key);
        if (!held)
            throw std::out_of_range("OrderedMap::at: key not present");
        return *held;
    }

    std::vector<K> keys() const
    {
        std::vector<K> result;
        result.reserve(m_entries.size());
        for (const auto& entry : m_entries)
            result.push_back(entry.first);
        return result;
    }

    std::vector<V> values() const
    {
        std::vector<V> result;
        result.reserve(m_entries.size());
        for (const auto& entry : m_entries)
            result.push_back(entry.second);
        return result;
    }

    void clear()
    {
        m_entries.clear();
        m_index.clear();
    }

    std::size_t size() const { return m_entries.size(); }
    bool isEmpty() const { return m_entries.empty(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b)
    {
        return a.size() == b.size() && std::ranges::all_of(a, [&b](const value_type& entry) {
            const auto* other = b.find(entry.first);
            return other && *other == entry.second;
        });
    }

private:
    std::optional<std::size_t> positionOf(const K& key) const { return m_index.find(key, m_entries, keyOf); }

    static const K& keyOf(const value_type& entry) { return entry.first; }

    std::vector<value_type> m_entries;
    detail::PositionIndex<K> m_index;
};

} // namespace foundation
