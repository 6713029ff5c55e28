#pragma once

#include "infrastructure/light_management/dxf_import/parser/ac_db_entity.h"
#include "infrastructure/light_management/dxf_import/parser/block_parser.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_device.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_room.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_room_metadata.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_room_shape.h"

#include <vector>

namespace infra {

// Finds the room outlines of a plan (polylines, then block inserts, on the room layers), names them by the
// room name inserts inside them and gives each the devices inside it. Earlier outlines win: each device
// and each room name insert belongs to at most one room.
class RoomParser
{
public:
    // The outlines and room name inserts of a plan, taken out of its records so that the records can go
    // before the join.
    struct Parts
    {
        std::vector<DxfRoomShape> shapes;
        std::vector<DxfRoomMetadata> metadata;
    };

    static Parts collect(const GroupCodeCategories& categories, const DxfBlockMap& blocks,
        const std::vector<AcDbEntity>& entities);
    static std::vector<DxfRoom> join(Parts parts, std::vector<DxfDevice> devices);
};

} // namespace infra
