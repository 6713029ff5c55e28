#include "infrastructure/light_management/dxf_import/parser/group_codes_sorter.h"

#include "infrastructure/light_management/dxf_import/dxf_import_exception.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_numbers.h"

#include <algorithm>
#include <limits>

namespace infra {

namespace {

// Cuts the TABLES list into tables by their 0/"TABLE" and 0/"ENDTAB" pairs; a table never closed is lost.
std::map<std::string, DxfIndices> collectTables(const DxfPairStore& store, const DxfIndices& tables)
{
    std::map<std::string, DxfIndices> collected;
    DxfIndices current;
    bool opened = false;
    for (const int index : tables) {
        if (store.code(index) == 0 && store.value(index) == "TABLE") {
            current.clear();
            opened = true;
        }
        current.push_back(index);
        if (opened && store.code(index) == 0 && store.value(index) == "ENDTAB") {
            const std::string_view name = current.size() > 1 ? store.value(current[1]) : std::string_view();
            collected.insert_or_assign(std::string(name), current);
        }
    }
    return collected;
}

} // namespace

void GroupCodesSorter::parse(std::string_view line)
{
    if (m_done)
        return;
    ++m_lineNumber;
    if (m_expectCode)
        readCode(line);
    else
        readValue(line);
    m_expectCode = !m_expectCode;
}

void GroupCodesSorter::readCode(std::string_view line)
{
    const auto code = dxf_numbers::parseInteger(line);
    if (!code)
        throw DxfImportException(DxfImportError::invalidGroupCode,
            QStringLiteral("line %1 should be a group code but is no integer").arg(m_lineNumber));
    m_code = static_cast<int>(std::clamp<long long>(*code, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void GroupCodesSorter::readValue(std::string_view value)
{
    if (m_code == 0 && value == "SECTION") {
        m_openingPair = m_store.append(m_code, value);
        m_state = State::opened;
    } else if (m_state == State::opened) {
        nameSection(value, m_store.append(m_code, value));
    } else if (m_state == State::inside) {
        m_current->push_back(m_store.append(m_code, value));
    }
    if (m_code == 0 && value == "EOF")
        m_done = true;
}

void GroupCodesSorter::nameSection(std::string_view name, int namePair)
{
    m_current = name == "HEADER" ? &m_header
        : name == "TABLES"       ? &m_tables
        : name == "BLOCKS"       ? &m_blocks
        : name == "ENTITIES"     ? &m_entities
                                 : nullptr;
    // CLASSES, OBJECTS and sections that nothing reads: their pairs are not kept.
    m_state = m_current ? State::inside : State::outside;
    if (m_current)
        *m_current = DxfIndices { m_openingPair, namePair };
}

GroupCodeCategories GroupCodesSorter::getCategories() &&
{
    auto tables = collectTables(m_store, m_tables);
    return GroupCodeCategories(
        std::move(m_store), std::move(m_header), std::move(tables), std::move(m_blocks), std::move(m_entities));
}

} // namespace infra
