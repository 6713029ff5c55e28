#pragma once

#include "infrastructure/light_management/dxf_import/parser/ac_db_entity.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_pair_store.h"

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace infra {

// What one read of a plan hands on: the pair store, the HEADER and BLOCKS lists, the tables and the records
// of the ENTITIES section, with the lookups that work on any list of pair indices.
class GroupCodeCategories
{
public:
    GroupCodeCategories(DxfPairStore store, DxfIndices header, std::map<std::string, DxfIndices> tables,
        DxfIndices blocks, AcDbEntities entities);

    int code(int index) const { return m_store.code(index); }
    std::string_view value(int index) const { return m_store.value(index); }
    std::string_view text(DxfValuePool::Id id) const { return m_store.text(id); }

    // The first index of the list whose group code is the given one; -1 when there is none.
    int findIndex(int code, DxfIndices indices) const;
    // The value of that pair; "" when there is none.
    std::string_view findValue(int code, DxfIndices indices) const;
    // The id of that value; the empty text's id when there is none.
    DxfValuePool::Id findValueId(int code, DxfIndices indices) const;
    double findValueAsDouble(int code, DxfIndices indices) const;
    // The pair's value as a number; 0 for index -1 or a value that is no number.
    double getValueAsDouble(int index) const;

    // A pair with group code 0 and exactly this value.
    bool isOfType(int index, std::string_view type) const;

    // The "BLOCK_RECORD" table; empty when the plan has none.
    DxfIndices getTable() const;

    DxfIndices header() const { return m_header; }
    DxfIndices blocks() const { return m_blocks; }
    // In file order; their texts are ids into the store's value pool.
    const std::vector<AcDbEntity>& entities() const { return m_entities.records; }
    std::span<const DxfPoint2D> vertices(const AcDbEntity& entity) const
    {
        return std::span(m_entities.vertices).subspan(entity.firstVertex, entity.vertexCount);
    }
    const DxfPairStore& store() const { return m_store; }

private:
    DxfPairStore m_store;
    DxfIndices m_header;
    std::map<std::string, DxfIndices> m_tables;
    DxfIndices m_blocks;
    AcDbEntities m_entities;
};

} // namespace infra
