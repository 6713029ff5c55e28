#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_chunked_list.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_indices.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_value_pool.h"

#include <cstdint>
#include <string_view>

namespace infra {

inline DxfIndices indexRange(int first, int end)
{
    return DxfIndices(first, end);
}

// Every stored group-code/value pair of a plan, indexed in the order stored. Codes and value ids live in
// two parallel lists; the value texts themselves are held once each by the pool.
class DxfPairStore
{
public:
    int append(int code, std::string_view value);
    void expectBytes(std::size_t bytes) { m_pool.expectBytes(bytes); }

    int code(int index) const { return m_codes[static_cast<std::size_t>(index)]; }
    DxfValuePool::Id valueId(int index) const { return m_valueIds[static_cast<std::size_t>(index)]; }
    std::string_view value(int index) const { return m_pool.value(valueId(index)); }
    std::string_view text(DxfValuePool::Id id) const { return m_pool.value(id); }
    std::size_t size() const { return m_codes.size(); }
    // For texts kept outside the pairs, such as those of entity records.
    DxfValuePool& pool() { return m_pool; }
    const DxfValuePool& pool() const { return m_pool; }

private:
    DxfChunkedList<std::int16_t> m_codes;
    DxfChunkedList<DxfValuePool::Id> m_valueIds;
    DxfValuePool m_pool;
};

} // namespace infra
