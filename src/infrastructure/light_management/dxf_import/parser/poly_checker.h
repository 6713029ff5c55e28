#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_point_2d.h"

#include <span>

namespace infra {

class PolyChecker
{
public:
    // Even-odd ray cast towards growing x; the polygon closes from its last corner back to its first.
    static bool isPointInPolygon(DxfPoint2D point, std::span<const DxfPoint2D> polygon);
};

} // namespace infra
