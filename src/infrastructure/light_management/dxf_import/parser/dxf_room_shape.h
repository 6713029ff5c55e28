#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_point_2d.h"

#include <QString>

#include <vector>

namespace infra {

// A room outline found on a room layer, before names and devices are joined to it.
struct DxfRoomShape
{
    std::vector<DxfPoint2D> corners;
    QString label;
    double height = 0;
};

} // namespace infra
