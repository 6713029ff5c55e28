#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_point_2d.h"

#include <span>
#include <vector>

namespace infra {

// The part of the plane where the ray cast of PolyChecker can count a point as inside a polygon: from
// `bottom` to `top` (the lowest and highest corner), not right of `right` (the rightmost corner), and not
// left of `left`, except for points exactly on the level of a corner. Left of every corner the cast counts
// each edge that spans the point's level, an even number, unless a corner lies on that level; `left` is
// moved further left where the cast's rounding places a crossing left of every corner.
class ShapeReach
{
public:
    // Measures the polygon; the object is meant to be reused from one polygon to the next.
    void measure(std::span<const DxfPoint2D> corners);

    // No point lies inside a polygon without corners.
    bool isEmpty() const { return m_empty; }
    double left() const { return m_left; }
    double right() const { return m_right; }
    double bottom() const { return m_bottom; }
    double top() const { return m_top; }
    // The distinct levels (y) of the corners, ascending.
    const std::vector<double>& cornerLevels() const { return m_cornerLevels; }

    bool contains(DxfPoint2D point) const;

private:
    void moveLeftForCrossings(std::span<const DxfPoint2D> corners);

    bool m_empty = true;
    double m_left = 0;
    double m_right = 0;
    double m_bottom = 0;
    double m_top = 0;
    std::vector<double> m_cornerLevels;
};

} // namespace infra
