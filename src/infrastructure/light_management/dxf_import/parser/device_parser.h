#pragma once

#include "infrastructure/light_management/dxf_import/parser/ac_db_entity.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_device.h"
#include "infrastructure/light_management/dxf_import/parser/group_code_categories.h"

#include <vector>

namespace infra {

// The luminaire and sensor inserts of a plan: all luminaires, then all sensors, each in entity order.
class DeviceParser
{
public:
    static std::vector<DxfDevice> parse(
        const GroupCodeCategories& categories, const std::vector<AcDbEntity>& entities);
};

} // namespace infra
