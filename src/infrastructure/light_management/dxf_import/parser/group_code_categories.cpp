/*
 * Answers lookups on lists of pair indices by scanning them against the pair store. A search by
 * group code yields an index first; the text, id and number lookups build on it and turn -1 into
 * the empty text, the empty id or 0.
 */
#include "infrastructure/light_management/dxf_import/parser/group_code_categories.h"

#include "infrastructure/light_management/dxf_import/parser/dxf_numbers.h"

namespace infra {

GroupCodeCategories::GroupCodeCategories(DxfPairStore store, DxfIndices header,
    std::map<std::string, DxfIndices> tables, DxfIndices blocks, AcDbEntities entities)
    : m_store(std::move(store))
    , m_header(std::move(header))
    , m_tables(std::move(tables))
    , m_blocks(std::move(blocks))
    , m_entities(std::move(entities))
{
}

int GroupCodeCategories::findIndex(int code, DxfIndices indices) const
{
    // Each call scans from the front, so the order of the list decides which of several equal
    // codes is found.
    for (const int index : indices) {
        if (m_store.code(index) == code)
            return index;
    }
    return -1;
}

std::string_view GroupCodeCategories::findValue(int code, DxfIndices indices) const
{
    // Going through the id covers the missing pair as well: emptyId reads back as the empty text.
    return m_store.text(findValueId(code, indices));
}

DxfValuePool::Id GroupCodeCategories::findValueId(int code, DxfIndices indices) const
{
    const int index = findIndex(code, indices);
    return index < 0 ? DxfValuePool::emptyId : m_store.valueId(index);
}

double GroupCodeCategories::findValueAsDouble(int code, DxfIndices indices) const
{
    return getValueAsDouble(findIndex(code, indices));
}

double GroupCodeCategories::getValueAsDouble(int index) const
{
    return index < 0 ? 0.0 : dxf_numbers::toDouble(m_store.value(index));
}

bool GroupCodeCategories::isOfType(int index, std::string_view type) const
{
    // There is no branch for -1 here, unlike in getValueAsDouble; the index must be that of a
    // stored pair.
    return m_store.code(index) == 0 && m_store.value(index) == type;
}

DxfIndices GroupCodeCategories::getTable() const
{
    const auto found = m_tables.find("BLOCK_RECORD");
    return found == m_tables.end() ? DxfIndices() : found->second;
}

} // namespace infra
