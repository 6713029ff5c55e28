#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_header.h"
#include "infrastructure/light_management/dxf_import/parser/group_code_categories.h"

namespace infra {

// Reads the HEADER section's variables and custom properties into a DxfHeader.
class HeaderParser
{
public:
    static DxfHeader parse(const GroupCodeCategories& categories);
};

} // namespace infra
