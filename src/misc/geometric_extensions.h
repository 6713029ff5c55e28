#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cmath>
#include <limits>
#include <ranges>

namespace foundation {

// The smallest axis-parallel rectangle holding every point (left = least x, top = least y); the empty
// collection gives the zero rectangle. A coordinate that is not a number is skipped; an axis with no
// number at all spans 0 to 0.
template <std::ranges::input_range Points> QRectF toBoundingRect(const Points& points)
{
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    double left = none, top = none, right = none, bottom = none;
    for (const QPointF& point : points) {
        // fmin and fmax take the other argument when one is NaN, so NaN never wins.
        left = std::fmin(left, point.x());
        right = std::fmax(right, point.x());
        top = std::fmin(top, point.y());
        bottom = std::fmax(bottom, point.y());
    }
    const auto orZero = [](double value) { return std::isnan(value) ? 0.0 : value; };
    return QRectF(QPointF(orZero(left), orZero(top)), QPointF(orZero(right), orZero(bottom)));
}

// Turns `offset` about `center` by a number of quarter turns: one turn maps (1, 0) to (0, -1), mirrored
// when flipped; two turns mirror through the center; any other count leaves the offset as it is.
QPointF rotateByRightAngle(QPointF offset, int quarterTurns, QPointF center = {}, bool isFlipped = false);

QSizeF subtract(QSizeF size, QSizeF other);

// Both coordinates exactly equal; QPointF's own == forgives small differences, which would hide an edit
// and break hashing by coordinates.
inline bool samePoint(QPointF a, QPointF b)
{
    return a.x() == b.x() && a.y() == b.y();
}

// "(x, y)" with the coordinates in the shared double text form.
QString pointText(QPointF point);

} // namespace foundation
