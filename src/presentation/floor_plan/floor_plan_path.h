#pragma once

#include <QList>
#include <QPainterPath>
#include <QPointF>

namespace ui {

class FloorPlanPath
{
public:
    // A closed path through the points in order; the empty path for no points.
    static QPainterPath getPath(const QList<QPointF>& points);
};

} // namespace ui
