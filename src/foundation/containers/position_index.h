#pragma once

#include "foundation/containers/key_hash.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <unordered_map>

namespace foundation::detail {

// Where each key sits in an ordered container's sequence. Hashable keys are found through a hash table;
// other keys by walking the sequence, which the owner hands in with a projection to the key.
template <typename K> class PositionIndex
{
public:
    template <typename Items, typename KeyOf>
    std::optional<std::size_t> find(const K& key, const Items& items, KeyOf keyOf) const
    {
        if constexpr (Hashable<K>) {
            const auto found = m_positions.find(key);
            return found == m_positions.end() ? std::nullopt : std::optional(found->second);
        } else {
            const auto found
                = std::ranges::find_if(items, [&](const auto& item) { return keyOf(item) == key; });
            return found == items.end() ? std::nullopt : std::optional<std::size_t>(found - items.begin());
        }
    }

    void appended(const K& key, std::size_t position)
    {
        if constexpr (Hashable<K>)
            m_positions.emplace(key, position);
    }

    // The key at `position` left the sequence and everything after it moved one place forward.
    void erased(const K& key, std::size_t position)
    {
        if constexpr (Hashable<K>) {
            m_positions.erase(key);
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
        using type = std::unordered_map<Key, std::size_t, KeyHash<Key>>;
    };

    typename TableOf<K>::type m_positions;
};

} // namespace foundation::detail
