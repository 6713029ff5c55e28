#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_block.h"
#include "infrastructure/light_management/dxf_import/parser/group_code_categories.h"

#include <string_view>
#include <unordered_map>

namespace infra {

// The handle of an INSERT to the block it references (only the first INSERT each block record lists).
// Its texts are views into the categories that it was read from.
using DxfBlockMap = std::unordered_map<std::string_view, DxfBlock>;

// Joins the BLOCK_RECORD table with the BLOCKS section.
class BlockParser
{
public:
    // Throws DxfImportException(missingBlock) when a block record's block is not in the BLOCKS section.
    static DxfBlockMap parse(const GroupCodeCategories& categories);
};

} // namespace infra
