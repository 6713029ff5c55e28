#pragma once

#include "infrastructure/light_management/dxf_import/parser/ac_db_entity.h"
#include "infrastructure/light_management/dxf_import/parser/group_code_categories.h"

#include <vector>

namespace infra {

// Cuts the ENTITIES section into entities and builds one record per entity, in file order.
class EntityParser
{
public:
    static std::vector<AcDbEntity> parse(const GroupCodeCategories& categories);
};

} // namespace infra
