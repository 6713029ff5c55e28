/*
 * Keeps all texts back to back in one string and finds them again through a hash table of ids. Ids
 * run from 0 without gaps, and text id lies between offsets id and id + 1. Interning appends only
 * when probing ends on a free slot, and growing the table in time keeps such a slot available.
 */
#include "infrastructure/light_management/dxf_import/parser/dxf_value_pool.h"

#include "infrastructure/light_management/dxf_import/dxf_import_exception.h"

#include <functional>
#include <limits>

namespace infra {

namespace {
constexpr std::size_t initialSlots = 1024;
}

DxfValuePool::DxfValuePool()
    : m_slots(initialSlots, 0)
{
    // The offset 0 must come first: interning the empty text then gives it id 0, which emptyId
    // relies on.
    m_offsets.push_back(0);
    intern({});
}

void DxfValuePool::expectBytes(std::size_t bytes)
{
    m_bytes.reserve(std::min<std::size_t>(bytes, std::numeric_limits<std::uint32_t>::max()));
}

DxfValuePool::Id DxfValuePool::intern(std::string_view value)
{
    const std::size_t slot = slotOf(value);
    if (m_slots[slot] != 0)
        return m_slots[slot] - 1;
    // Offsets have 32 bits, so the total is checked before anything changes.
    if (m_bytes.size() + value.size() > std::numeric_limits<std::uint32_t>::max())
        throw DxfImportException(DxfImportError::tooLarge, QStringLiteral("the plan holds too much text"));
    m_bytes.append(value);
    m_offsets.push_back(static_cast<std::uint32_t>(m_bytes.size()));
    const auto id = static_cast<Id>(distinctCount() - 1);
    m_slots[slot] = id + 1;
    // The table doubles when three quarters full: with an id for every handle it is a large part of a
    // plan's memory, and probe runs stay short at this load.
    if (distinctCount() * 4 > m_slots.size() * 3)
        grow();
    return id;
}

std::string_view DxfValuePool::value(Id id) const
{
    const std::uint32_t begin = m_offsets[id];
    return std::string_view(m_bytes).substr(begin, m_offsets[id + 1] - begin);
}

std::size_t DxfValuePool::slotOf(std::string_view value) const
{
    // A mask replaces the modulo because the slot count is a power of two: 1024, then doubled.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = std::hash<std::string_view> {}(value)&mask;
    while (m_slots[slot] != 0 && this->value(m_slots[slot] - 1) != value)
        slot = (slot + 1) & mask;
    return slot;
}

void DxfValuePool::grow()
{
    std::vector<Id> larger(m_slots.size() * 2, 0);
    m_slots.swap(larger);
    // Ids stay as they are; only their slots change with the wider mask.
    for (Id id = 0; id < distinctCount(); ++id)
        m_slots[slotOf(value(id))] = id + 1;
}

} // namespace infra
