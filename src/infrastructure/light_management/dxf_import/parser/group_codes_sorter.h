#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_pair_store.h"
#include "infrastructure/light_management/dxf_import/parser/entity_parser.h"
#include "infrastructure/light_management/dxf_import/parser/group_code_categories.h"

#include <string_view>

namespace infra {

// Sorts the trimmed lines of one plan into stored pairs and the section lists the import needs. Lines
// alternate between group code and value; CLASSES, OBJECTS and unknown sections are not stored. In the
// BLOCKS section only the pairs of the group codes that the block reader looks at are stored; the pairs of
// the ENTITIES section, the bulk of a drawing, go straight into entity records and are not stored.
class GroupCodesSorter
{
public:
    // Reserves room for a plan of this size, so that its texts are never copied while the store grows.
    void expectBytes(std::size_t bytes)
    {
        m_store.expectBytes(bytes);
        m_entities.expectBytes(bytes);
    }
    // Throws DxfImportException(invalidGroupCode) when a line that must be a group code is no integer.
    void parse(std::string_view line);
    // After the pair 0/"EOF" every further line is ignored.
    bool isDone() const { return m_done; }
    GroupCodeCategories getCategories() &&;

private:
    enum class State { outside, opened, inside, entities };
    using CodeFilter = bool (*)(int code);

    void readCode(std::string_view line);
    void readValue(std::string_view value);
    void nameSection(std::string_view name, int namePair);

    bool m_expectCode = true;
    int m_code = 0;
    bool m_done = false;
    long long m_lineNumber = 0;
    State m_state = State::outside;
    int m_openingPair = -1;
    DxfPairStore m_store;
    DxfIndices m_header;
    DxfIndices m_tables;
    DxfIndices m_blocks;
    EntityParser m_entities;
    DxfIndices* m_current = nullptr; // the list of the section being read
    CodeFilter m_keeps = nullptr;
};

} // namespace infra
