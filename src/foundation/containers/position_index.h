#pragma once

#include "foundation/containers/key_hash.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <optional>
#include <unordered_map>

namespace foundation::detail {

// Where each key sits in an ordered container's sequence. Hashable keys of a sequence that reached
// `tableFrom` entries are found through a table from their hash to their positions, compared against the
// sequence (which the owner hands in with a projection to the key), so the index holds no second copy of a
// key. Shorter sequences and other keys are found by walking the sequence: most are short (a room's
// positions, a position's devices), and a table for each would cost them more memory and time than it saves.
// Copies share the table until one of them changes (as Qt's implicitly shared containers do): copied sets
// are mostly only read (a state's rooms and their devices' groups), and building each copy's table again
// took thousands of small allocations for one floor plan.
template <typename K> class PositionIndex
{
public:
    static constexpr std::size_t tableFrom = 16;

    template <typename Items, typename KeyOf>
    std::optional<std::size_t> find(const K& key, const Items& items, KeyOf keyOf) const
    {
        if constexpr (Hashable<K>) {
            if (m_positions)
                return findInTable(key, items, keyOf);
        }
        const auto found = std::ranges::find_if(items, [&](const auto& item) { return keyOf(item) == key; });
        return found == items.end() ? std::nullopt : std::optional<std::size_t>(found - items.begin());
    }

    // `key` is about to join `items` at their end.
    template <typename Items, typename KeyOf> void appended(const K& key, const Items& items, KeyOf keyOf)
    {
        if constexpr (Hashable<K>) {
            if (!m_positions && items.size() + 1 >= tableFrom)
                build(items, keyOf);
            if (m_positions)
                writable().emplace(KeyHash<K> {}(key), items.size());
        }
    }

    // The key at `position` left the sequence and everything after it moved one place forward.
    void erased(const K& key, std::size_t position)
    {
        if constexpr (Hashable<K>) {
            if (m_positions)
                eraseFromTable(key, position);
        }
    }

    // `items` will grow to `count` entries.
    template <typename Items, typename KeyOf> void reserve(std::size_t count, const Items& items, KeyOf keyOf)
    {
        if constexpr (Hashable<K>) {
            if (!m_positions && count >= tableFrom)
                build(items, keyOf);
            if (m_positions)
                writable().reserve(count);
        }
    }

    void clear() { m_positions.reset(); }

private:
    // Hash to position; the hash is its own bucket key, so it passes through unchanged.
    using Table = std::unordered_multimap<std::size_t, std::size_t>;

    // The table of this index alone, copied first while another index shares it.
    Table& writable()
    {
        if (m_positions.use_count() > 1)
            m_positions = std::make_shared<Table>(*m_positions);
        return *m_positions;
    }

    template <typename Items, typename KeyOf> void build(const Items& items, KeyOf keyOf)
    {
        m_positions = std::make_shared<Table>();
        m_positions->reserve(std::max(items.size() + 1, tableFrom));
        for (std::size_t at = 0; at < items.size(); ++at)
            m_positions->emplace(KeyHash<K> {}(keyOf(items[at])), at);
    }

    template <typename Items, typename KeyOf>
    std::optional<std::size_t> findInTable(const K& key, const Items& items, KeyOf keyOf) const
    {
        const auto [first, last] = m_positions->equal_range(KeyHash<K> {}(key));
        for (auto entry = first; entry != last; ++entry) {
            if (keyOf(items[entry->second]) == key)
                return entry->second;
        }
        return std::nullopt;
    }

    void eraseFromTable(const K& key, std::size_t position)
    {
        Table& table = writable();
        const auto [first, last] = table.equal_range(KeyHash<K> {}(key));
        const auto held
            = std::find_if(first, last, [&](const auto& entry) { return entry.second == position; });
        if (held != last)
            table.erase(held);
        for (auto& entry : table) {
            if (entry.second > position)
                --entry.second;
        }
    }

    std::shared_ptr<Table> m_positions;
};

} // namespace foundation::detail
