/*
 * Narrows the points of a plan down to those that may lie in a room outline; the caller still
 * tests each against the outline. The constructor sets aside points with a NaN coordinate and
 * indexes the rest twice: in cells cut at quantiles of x and y, and in a list ordered by y, then
 * x. A query draws on both and adds the set-aside points. Taking a point only sets its flag, which
 * later queries check.
 */
#include "infrastructure/light_management/dxf_import/parser/dxf_point_grid.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace infra {

namespace {

// An average that sets the number of bands: 200 points give sqrt(200 / 2) = 10 columns and 10
// rows.
constexpr double pointsPerCell = 2;

} // namespace

DxfPointGrid::DxfPointGrid(std::vector<DxfPoint2D> points)
    : m_points(std::move(points))
    , m_taken(m_points.size(), false)
{
    std::vector<Index> ordered;
    ordered.reserve(m_points.size());
    std::vector<double> xs;
    std::vector<double> ys;
    for (Index i = 0; i < m_points.size(); ++i) {
        // NaN would break the strict ordering that the sorts and binary searches below rely on.
        if (m_points[i].isUnordered()) {
            m_unordered.push_back(i);
            continue;
        }
        ordered.push_back(i);
        xs.push_back(m_points[i].x);
        ys.push_back(m_points[i].y);
    }
    const auto bands
        = static_cast<std::size_t>(std::sqrt(static_cast<double>(ordered.size()) / pointsPerCell));
    m_columnStarts = bandStarts(std::move(xs), bands);
    m_rowStarts = bandStarts(std::move(ys), bands);
    buildCells(ordered);
    buildLevels(std::move(ordered));
}

// Eight values in two bands give one start, the sorted values[4]; zero or one band gives none, so
// a single band covers everything.
std::vector<double> DxfPointGrid::bandStarts(std::vector<double> values, std::size_t bands)
{
    std::sort(values.begin(), values.end());
    std::vector<double> starts;
    for (std::size_t band = 1; band < bands; ++band)
        starts.push_back(values[band * values.size() / bands]);
    return starts;
}

// A value equal to a start belongs to the band beginning there: with starts 3 and 7, 2 is in band
// 0 and 3 in band 1.
std::size_t DxfPointGrid::bandOf(const std::vector<double>& starts, double value)
{
    return static_cast<std::size_t>(std::upper_bound(starts.begin(), starts.end(), value) - starts.begin());
}

std::size_t DxfPointGrid::cellOf(DxfPoint2D point) const
{
    return bandOf(m_rowStarts, point.y) * (m_columnStarts.size() + 1) + bandOf(m_columnStarts, point.x);
}

void DxfPointGrid::buildCells(const std::vector<Index>& ordered)
{
    const std::size_t cells = (m_rowStarts.size() + 1) * (m_columnStarts.size() + 1);
    std::vector<Index> counts(cells + 1, 0);
    for (const Index i : ordered)
        ++counts[cellOf(m_points[i]) + 1];
    std::partial_sum(counts.begin(), counts.end(), counts.begin());
    // Cells of 2, 0 and 3 points give the sums 0, 2, 2, 5, the begin of each cell and the final
    // end. They are copied first because the placing loop below advances them.
    m_cellBegin = counts;
    m_cellEnd.assign(counts.begin() + 1, counts.end());
    m_cellPoints.resize(ordered.size());
    for (const Index i : ordered)
        m_cellPoints[counts[cellOf(m_points[i])]++] = i;
}

void DxfPointGrid::buildLevels(std::vector<Index> ordered)
{
    std::sort(ordered.begin(), ordered.end(), [this](Index a, Index b) {
        const DxfPoint2D p = m_points[a];
        const DxfPoint2D q = m_points[b];
        return p.y < q.y || (p.y == q.y && (p.x < q.x || (p.x == q.x && a < b)));
    });
    m_byLevel = std::move(ordered);
}

void DxfPointGrid::collect(const ShapeReach& reach, std::vector<Index>& found)
{
    if (reach.isEmpty())
        return;
    const std::size_t columns = m_columnStarts.size() + 1;
    const std::size_t firstColumn = bandOf(m_columnStarts, reach.left());
    const std::size_t lastColumn = bandOf(m_columnStarts, reach.right());
    const std::size_t lastRow = bandOf(m_rowStarts, reach.top());
    for (std::size_t row = bandOf(m_rowStarts, reach.bottom()); row <= lastRow; ++row) {
        for (std::size_t column = firstColumn; column <= lastColumn; ++column)
            collectFromCell(row * columns + column, reach, found);
    }
    for (const double level : reach.cornerLevels())
        collectOnLevel(level, reach.left(), found);
    for (const Index i : m_unordered) {
        if (!m_taken[i])
            found.push_back(i);
    }
}

// Also drops the points taken since the cell was last looked at, so each is passed over once more at most.
void DxfPointGrid::collectFromCell(std::size_t cell, const ShapeReach& reach, std::vector<Index>& found)
{
    Index kept = m_cellBegin[cell];
    for (Index k = m_cellBegin[cell]; k < m_cellEnd[cell]; ++k) {
        const Index i = m_cellPoints[k];
        if (m_taken[i])
            continue;
        // `kept` never passes `k`, so no unread entry is overwritten: 4, 7, 9 with 7 taken becomes
        // 4, 9.
        m_cellPoints[kept++] = i;
        const DxfPoint2D p = m_points[i];
        if (p.x >= reach.left() && p.x <= reach.right() && p.y >= reach.bottom() && p.y <= reach.top())
            found.push_back(i);
    }
    m_cellEnd[cell] = kept;
}

// The points on the level left of `left`, which the cells left out.
void DxfPointGrid::collectOnLevel(double level, double left, std::vector<Index>& found) const
{
    auto at = std::lower_bound(
        m_byLevel.begin(), m_byLevel.end(), level, [this](Index i, double y) { return m_points[i].y < y; });
    // Within one level x ascends, so the first point not left of `left` ends the run.
    for (; at != m_byLevel.end() && m_points[*at].y == level && m_points[*at].x < left; ++at) {
        if (!m_taken[*at])
            found.push_back(*at);
    }
}

} // namespace infra
