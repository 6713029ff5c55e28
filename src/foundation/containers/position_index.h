#pragma once

#include "foundation/containers/key_hash.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_map>

namespace foundation::detail {

// Where each key sits in an ordered container's sequence. Hashable keys are found through a table from
// their hash to their positions, compared against the sequence (which the owner hands in with a projection
// to the key), so the index holds no second copy of a key; other keys are found by walking the sequence.
template <typename K> class PositionIndex
{
public:
    template <typename Items, typename KeyOf>
    std::optional<std::size_t> find(const K& key, const Items& items, KeyOf keyOf) const
    {
        if constexpr (Hashable<K>) {
            const auto [first, last] = m_positions.equal_range(KeyHash<K> {}(key));
            for (auto entry = first; entry != last; ++entry) {
                if (keyOf(items[entry->second]) == key)
                    return entry->second;
            }
            return std::nullopt;
        } else {
            const auto found
                = std::ranges::find_if(items, [&](const auto& item) { return keyOf(item) == key; });
            return found == items.end() ? std::nullopt : std::optional<std::size_t>(found - items.begin());
        }
    }

    void appended(const K& key, std::size_t position)
    {
        if constexpr (Hashable<K>)
            m_positions.emplace(KeyHash<K> {}(key), position);
    }

    // The key at `position` left the sequence and everything after it moved one place forward.
    void erased(const K& key, std::size_t position)
    {
        if constexpr (Hashable<K>) {
            const auto [first, last] = m_positions.equal_range(KeyHash<K> {}(key));
            const auto held
                = std::find_if(first, last, [&](const auto& entry) { return entry.second == position; });
            if (held != last)
                m_positions.erase(held);
            for (auto& entry : m_positions) {
                if (entry.second > position)
                    --entry.second;
            }
        }
    }

    void reserve(std::size_t count)
    {
        if constexpr (Hashable<K>)
            m_positions.reserve(count);
    }

    void clear()
    {
        if constexpr (Hashable<K>)
            m_positions.clear();
    }

private:
    template <typename Key, bool = Hashable<Key>> struct TableOf
    {
        struct type
        {
        };
    };
    template <typename Key> struct TableOf<Key, true>
    {
        // Hash to position; the hash is its own bucket key, so it passes through unchanged.
        using type = std::unordered_multimap<std::size_t, std::size_t>;
    };

    typename TableOf<K>::type m_positions;
};

} // namespace foundation::detail
