#pragma once

#include "infrastructure/light_management/dxf_import/parser/dxf_point_2d.h"
#include "infrastructure/light_management/dxf_import/parser/shape_reach.h"

#include <cstdint>
#include <vector>

namespace infra {

// The positions of a plan's devices or room name inserts, indexed for the join with the room outlines:
// a grid whose columns and rows each hold about as many points as the next, so that points far off the
// building or packed in one corner cost no more than evenly spread ones. Points are taken out once a room
// has claimed them.
class DxfPointGrid
{
public:
    using Index = std::uint32_t;

    explicit DxfPointGrid(std::vector<DxfPoint2D> points);

    // Appends the points not taken yet that lie within the reach, in no particular order.
    void collect(const ShapeReach& reach, std::vector<Index>& found);
    void take(Index index) { m_taken[index] = true; }
    DxfPoint2D point(Index index) const { return m_points[index]; }

private:
    static std::vector<double> bandStarts(std::vector<double> values, std::size_t bands);
    static std::size_t bandOf(const std::vector<double>& starts, double value);
    std::size_t cellOf(DxfPoint2D point) const;
    void buildCells(const std::vector<Index>& ordered);
    void buildLevels(std::vector<Index> ordered);
    void collectFromCell(std::size_t cell, const ShapeReach& reach, std::vector<Index>& found);
    void collectOnLevel(double level, double left, std::vector<Index>& found) const;

    std::vector<DxfPoint2D> m_points;
    std::vector<bool> m_taken;
    std::vector<double> m_columnStarts; // the least x of every column but the first
    std::vector<double> m_rowStarts;
    std::vector<Index> m_cellBegin; // per cell, and the end of the last
    std::vector<Index> m_cellEnd; // the end of the points not taken yet
    std::vector<Index> m_cellPoints;
    std::vector<Index> m_byLevel; // ordered by y, then x
    std::vector<Index> m_unordered; // a coordinate is no number: they can lie in any outline
};

} // namespace infra
