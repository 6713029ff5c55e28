#pragma once

#include "domain/light_management/building_structure/building_structures/point.h"

#include <QList>

namespace domain {

// The outline of a room as a closed polygon in metres, its height, the shift added to every corner, and a
// base-area value carried unchanged to and from the controller.
class RoomGeometry
{
public:
    RoomGeometry() = default;
    RoomGeometry(QList<Point> corners, double height, Point offset, Point baseArea);

    const QList<Point>& corners() const { return m_corners; }
    double height() const { return m_height; }
    Point offset() const { return m_offset; }
    Point baseArea() const { return m_baseArea; }

    bool operator==(const RoomGeometry&) const = default;

private:
    QList<Point> m_corners;
    double m_height = 0;
    Point m_offset;
    Point m_baseArea;
};

} // namespace domain
