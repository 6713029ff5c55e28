#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_device.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_room.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_room_metadata.h"
#include "infrastructure/light_management/dxf_import/parser/dxf_room_shape.h"

#include <vector>

namespace infra {

// Names the room outlines by the room name inserts inside them and gives each the devices inside it.
// Outlines are served in order, and what an outline takes is gone for the later ones, also when the
// outline is dropped for want of a label: of the room name inserts it takes the last one in list order,
// of the devices all, last first. Points are found through a grid, so a plan of many rooms costs about
// as many point tests as it has points.
class DxfRoomJoiner
{
public:
    static std::vector<DxfRoom> join(std::vector<DxfRoomShape> shapes, std::vector<DxfRoomMetadata> metadata,
        std::vector<DxfDevice> devices);
};

} // namespace infra
