#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_header.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_room.h"

#include <vector>

namespace infra {

// What a plan holds for the import: its header and its rooms.
struct DxfProject
{
    DxfHeader header;
    std::vector<DxfRoom> rooms;
};

} // namespace infra
