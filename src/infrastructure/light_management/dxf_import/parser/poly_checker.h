#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_point_2d.h"

#include <span>

namespace infra {

class PolyChecker
{
public:
    // Even-odd ray cast towards growing x; the polygon closes from its last corner back to its first.
    static bool isPointInPolygon(DxfPoint2D point, std::span<const DxfPoint2D> polygon);

    // Where the ray cast puts the crossing of the ray at height `y` with the line through a and b, for an
    // edge that is neither vertical nor horizontal. Rounded as the cast rounds it, which is what a bound on
    // the cast must know.
    static double crossingX(DxfPoint2D a, DxfPoint2D b, double y);
};

} // namespace infra
