#include "infrastructure/light_management/dxf_import/parser/block_parser.h"

#include "infrastructure/light_management/dxf_import/dxf_import_exception.h"

#include <utility>

namespace infra {

namespace {

bool isBlockRecordStart(const GroupCodeCategories& categories, int index)
{
    return categories.isOfType(index, "BLOCK_RECORD");
}

// The table cut at each 0/"BLOCK_RECORD" pair; the table's own head before the first record is dropped.
std::vector<DxfIndices> splitBlockGroups(const GroupCodeCategories& categories, DxfIndices table)
{
    std::vector<DxfIndices> groups;
    if (table.empty())
        return groups;
    int start = table.front();
    for (const int index : table) {
        if (!isBlockRecordStart(categories, index))
            continue;
        if (index > start && isBlockRecordStart(categories, start))
            groups.push_back(indexRange(start, index));
        start = index;
    }
    groups.push_back(indexRange(start, table.back() + 1));
    return groups;
}

// The handle of the first INSERT that references a record's block, to the record's own handle, in the order
// the keys were first entered.
std::vector<std::pair<std::string_view, std::string_view>> createBlockRecords(
    const GroupCodeCategories& categories, const std::vector<DxfIndices>& groups)
{
    std::vector<std::pair<std::string_view, std::string_view>> records;
    std::unordered_map<std::string_view, std::size_t> positions;
    for (const DxfIndices group : groups) {
        if (categories.findIndex(331, group) < 0)
            continue;
        const std::string_view insert = categories.findValue(331, group);
        const std::string_view handle = categories.findValue(5, group);
        const auto [known, added] = positions.try_emplace(insert, records.size());
        if (added)
            records.emplace_back(insert, handle);
        else
            records[known->second].second = handle;
    }
    return records;
}

// The end points of the LINE entities of one block; any next entity start completes a LINE.
std::vector<DxfLine> parseLines(const GroupCodeCategories& categories, DxfIndices block)
{
    std::vector<DxfLine> lines;
    int lineStart = 0;
    bool collecting = false;
    for (const int index : block) {
        if (categories.code(index) != 0)
            continue;
        if (collecting) {
            const DxfIndices line = indexRange(lineStart, index);
            lines.push_back({ { categories.findValueAsDouble(11, line),
                categories.findValueAsDouble(21, line), categories.findValueAsDouble(31, line) } });
            collecting = false;
        }
        if (categories.value(index) == "LINE") {
            collecting = true;
            lineStart = index;
        }
    }
    return lines;
}

// Each block runs from its 0/"BLOCK" pair; the 100/"AcDbBlockEnd" marker of its end entity completes it.
std::vector<DxfBlock> parseBlocks(const GroupCodeCategories& categories)
{
    const DxfIndices section = categories.blocks();
    std::vector<DxfBlock> blocks;
    if (section.empty())
        return blocks;
    int start = section.front();
    for (const int index : section) {
        if (categories.isOfType(index, "BLOCK"))
            start = index;
        if (categories.code(index) == 100 && categories.value(index) == "AcDbBlockEnd") {
            const DxfIndices block = indexRange(start, index + 1);
            blocks.push_back({ categories.findValue(330, block), parseLines(categories, block) });
        }
    }
    return blocks;
}

} // namespace

DxfBlockMap BlockParser::parse(const GroupCodeCategories& categories)
{
    const auto records = createBlockRecords(categories, splitBlockGroups(categories, categories.getTable()));
    if (records.empty())
        return {};
    const std::vector<DxfBlock> blocks = parseBlocks(categories);
    std::unordered_map<std::string_view, const DxfBlock*> blocksByOwner;
    for (const DxfBlock& block : blocks)
        blocksByOwner.try_emplace(block.owner, &block);
    DxfBlockMap map;
    for (const auto& [insert, recordHandle] : records) {
        const auto block = blocksByOwner.find(recordHandle);
        if (block == blocksByOwner.end())
            throw DxfImportException(DxfImportError::missingBlock,
                QStringLiteral("the plan has no block for the block record %1")
                    .arg(
                        QString::fromUtf8(recordHandle.data(), static_cast<qsizetype>(recordHandle.size()))));
        map.insert_or_assign(insert, *block->second);
    }
    return map;
}

} // namespace infra
