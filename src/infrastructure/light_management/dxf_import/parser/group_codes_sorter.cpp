/*
 * Reads a plan line by line: a code line sets m_code, and the value line after it is routed by
 * m_state. A SECTION pair opens a section, the next pair names it and selects its list and filter,
 * and the pairs after that go to the store, to the entity parser or nowhere. Section lists are
 * index ranges into one store, and getCategories moves that store out, so it must be the last
 * call.
 */
#include "infrastructure/light_management/dxf_import/parser/group_codes_sorter.h"

#include "infrastructure/light_management/dxf_import/dxf_import_exception.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_numbers.h"

#include <algorithm>
#include <limits>

namespace infra {

namespace {

// Lets readValue call m_keeps in the same way for sections that are stored whole.
bool keepsAll(int)
{
    return true;
}

// Entity start and type, value and tag, handle, layer, point, owner: what an entity record reads.
bool keepsEntityCode(int code)
{
    return code == 0 || code == 1 || code == 2 || code == 5 || code == 8 || code == 10 || code == 20
        || code == 30 || code == 330;
}

// Entity starts, line end points, the block-end marker, owner.
bool keepsBlockCode(int code)
{
    return code == 0 || code == 11 || code == 21 || code == 31 || code == 100 || code == 330;
}

// Cuts the TABLES list into tables by their 0/"TABLE" and 0/"ENDTAB" pairs; a table never closed is lost.
std::map<std::string, DxfIndices> collectTables(const DxfPairStore& store, DxfIndices tables)
{
    std::map<std::string, DxfIndices> collected;
    int start = -1;
    for (const int index : tables) {
        if (store.code(index) != 0)
            continue;
        if (store.value(index) == "TABLE") {
            start = index;
        } else if (start >= 0 && store.value(index) == "ENDTAB") {
            // The pair right after TABLE gives the name: with TABLE at 40 and ENDTAB at 90, the
            // name is read at 41 and the range covers 40 to 90. A later table of the same name
            // replaces the earlier one.
            const std::string_view name = index > start ? store.value(start + 1) : std::string_view();
            collected.insert_or_assign(std::string(name), indexRange(start, index + 1));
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
    // Clamping keeps a huge number from wrapping to a code in use: 4294967296 cast directly would
    // become 0, an entity start.
    m_code = static_cast<int>(
        std::clamp<long long>(*code, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void GroupCodesSorter::readValue(std::string_view value)
{
    // Tested before the state, so a new section opens even when the last one was not closed.
    if (m_code == 0 && value == "SECTION") {
        m_openingPair = m_store.append(m_code, value);
        m_state = State::opened;
    } else if (m_state == State::opened) {
        nameSection(value, m_store.append(m_code, value));
    } else if (m_state == State::entities && keepsEntityCode(m_code)) {
        m_entities.read(m_code, value, m_store.pool());
    } else if (m_state == State::inside && m_keeps(m_code)) {
        // Pairs that the filter rejects get no index, so the section's pairs stay adjacent and the
        // range only has to move its end.
        const int index = m_store.append(m_code, value);
        *m_current = indexRange(m_current->front(), index + 1);
    }
    if (m_code == 0 && value == "EOF")
        m_done = true;
}

void GroupCodesSorter::nameSection(std::string_view name, int namePair)
{
    m_current = nullptr;
    m_keeps = &keepsAll;
    if (name == "HEADER") {
        m_current = &m_header;
    } else if (name == "TABLES") {
        m_current = &m_tables;
    } else if (name == "BLOCKS") {
        m_current = &m_blocks;
        m_keeps = &keepsBlockCode;
    } else if (name == "ENTITIES") {
        m_entities.restart();
        m_state = State::entities;
        // Entity pairs are not stored, so there is no index range to set up below.
        return;
    }
    // CLASSES, OBJECTS and sections that nothing reads: their pairs are not kept.
    m_state = m_current ? State::inside : State::outside;
    // The range starts at the SECTION pair, and a repeated section replaces the list of the
    // earlier one.
    if (m_current)
        *m_current = indexRange(m_openingPair, namePair + 1);
}

GroupCodeCategories GroupCodesSorter::getCategories() &&
{
    // The tables are cut in a statement of their own because they read the store, which is moved
    // away in the next one.
    auto tables = collectTables(m_store, m_tables);
    return GroupCodeCategories(
        std::move(m_store), m_header, std::move(tables), m_blocks, std::move(m_entities).takeEntities());
}

} // namespace infra
