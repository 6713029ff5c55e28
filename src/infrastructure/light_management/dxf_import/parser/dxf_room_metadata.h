#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_point_2d.h"

#include <QString>

namespace infra {

// A room name insert: it names the outline it lies in and gives that room its height.
struct DxfRoomMetadata
{
    QString roomName;
    double roomHeight = 0;
    double mountingHeight = 0;
    DxfPoint2D position;
};

} // namespace infra
