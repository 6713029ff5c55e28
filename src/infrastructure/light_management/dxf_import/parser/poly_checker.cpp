#include "infrastructure/light_management/dxf_import/parser/poly_checker.h"

namespace infra {

namespace {

// Whether the edge from a to b crosses the ray from p towards growing x. An edge whose end corner lies on
// the ray at or right of p does not count, so a corner on the ray is counted once, by the edge leaving it.
bool crossesRay(DxfPoint2D p, DxfPoint2D a, DxfPoint2D b)
{
    if ((a.y > p.y && b.y > p.y) || (a.y < p.y && b.y < p.y) || (a.x < p.x && b.x < p.x))
        return false;
    if (b.y == p.y && b.x >= p.x)
        return false;
    if (a.x == b.x)
        return true;
    // A horizontal edge gives no number here and does not count.
    return PolyChecker::crossingX(a, b, p.y) > p.x;
}

} // namespace

bool PolyChecker::isPointInPolygon(DxfPoint2D point, std::span<const DxfPoint2D> polygon)
{
    bool inside = false;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        if (crossesRay(point, polygon[i], polygon[(i + 1) % polygon.size()]))
            inside = !inside;
    }
    return inside;
}

double PolyChecker::crossingX(DxfPoint2D a, DxfPoint2D b, double y)
{
    const double slope = (a.y - b.y) / (a.x - b.x);
    const double offset = a.y - a.x * slope;
    return (y - offset) / slope;
}

} // namespace infra
