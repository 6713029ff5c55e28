#include "infrastructure/light_management/dxf_import/parser/shape_reach.h"

#include "infrastructure/light_management/dxf_import/parser/poly_checker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace infra {

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

void ShapeReach::measure(std::span<const DxfPoint2D> corners)
{
    m_empty = corners.empty();
    m_left = infinity;
    m_right = -infinity;
    m_bottom = infinity;
    m_top = -infinity;
    m_cornerLevels.clear();
    for (const DxfPoint2D corner : corners) {
        m_left = std::min(m_left, corner.x);
        m_right = std::max(m_right, corner.x);
        m_bottom = std::min(m_bottom, corner.y);
        m_top = std::max(m_top, corner.y);
        // Adding zero makes -0 and 0, which compare equal, one level.
        m_cornerLevels.push_back(corner.y + 0.0);
    }
    if (std::any_of(corners.begin(), corners.end(), [](DxfPoint2D corner) { return corner.isUnordered(); })) {
        // An edge to a corner that is no number can still count as vertical, at any level.
        m_left = m_bottom = -infinity;
        m_right = m_top = infinity;
        m_cornerLevels.clear();
        return;
    }
    std::sort(m_cornerLevels.begin(), m_cornerLevels.end());
    m_cornerLevels.erase(std::unique(m_cornerLevels.begin(), m_cornerLevels.end()), m_cornerLevels.end());
    moveLeftForCrossings(corners);
}

// The cast's crossing, rounded, moves monotonically with the level, so along an edge it lies between its
// values at the edge's two ends. A corner or crossing that is no finite number gives no bound at all.
void ShapeReach::moveLeftForCrossings(std::span<const DxfPoint2D> corners)
{
    for (std::size_t i = 0; i < corners.size() && m_left > -infinity; ++i) {
        const DxfPoint2D a = corners[i];
        const DxfPoint2D b = corners[(i + 1) % corners.size()];
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
            m_left = -infinity;
        } else if (a.x != b.x && a.y != b.y) {
            const double atA = PolyChecker::crossingX(a, b, a.y);
            const double atB = PolyChecker::crossingX(a, b, b.y);
            m_left = std::isnan(atA) || std::isnan(atB) ? -infinity : std::min({ m_left, atA, atB });
        }
    }
}

bool ShapeReach::contains(DxfPoint2D point) const
{
    if (point.isUnordered())
        return !m_empty;
    if (m_empty || point.x > m_right || point.y < m_bottom || point.y > m_top)
        return false;
    return point.x >= m_left || std::binary_search(m_cornerLevels.begin(), m_cornerLevels.end(), point.y);
}

} // namespace infra
