#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_value_pool.h"

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace infra {

// A list of pair indices: a section, a table, a block or an entity refers to its pairs this way only.
using DxfIndices = std::vector<int>;
using DxfIndexSpan = std::span<const int>;

// Every stored group-code/value pair of a plan, indexed in the order stored. Codes and value ids live in
// two parallel lists; the value texts themselves are held once each by the pool.
class DxfPairStore {
public:
    int append(int code, std::string_view value);

    int code(int index) const { return m_codes[static_cast<std::size_t>(index)]; }
    std::string_view value(int index) const { return m_pool.value(m_valueIds[static_cast<std::size_t>(index)]); }
    std::size_t size() const { return m_codes.size(); }
    std::size_t distinctValueCount() const { return m_pool.distinctCount(); }

private:
    std::vector<std::int16_t> m_codes;
    std::vector<DxfValuePool::Id> m_valueIds;
    DxfValuePool m_pool;
};

} // namespace infra
