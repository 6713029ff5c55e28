#pragma once

#include "infrastructure/light_management/dxf_import/parser/ac_db_entity.h"
#include "infrastructure/light_management/dxf_import/parser/block_parser.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_device.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_room.h"

#include <vector>

namespace infra {

// Finds the room outlines of a plan (polylines, then block inserts, on the room layers), names them by the
// room name inserts inside them and gives each the devices inside it. Earlier outlines win: each device
// and each room name insert belongs to at most one room.
class RoomParser
{
public:
    static std::vector<DxfRoom> parse(const GroupCodeCategories& categories, const DxfBlockMap& blocks,
        const std::vector<AcDbEntity>& entities, std::vector<DxfDevice> devices);
};

} // namespace infra
