#pragma once

#include <QHashFunctions>
#include <QList>
#include <QPointF>
#include <QString>

namespace domain {

// The outline of a room as a closed polygon in metres, its height, the shift added to every corner, and a
// base-area value carried unchanged to and from the controller.
class RoomGeometry
{
public:
    RoomGeometry() = default;
    RoomGeometry(QList<QPointF> corners, double height, QPointF offset, QPointF baseArea);

    const QList<QPointF>& corners() const { return m_corners; }
    double height() const { return m_height; }
    QPointF offset() const { return m_offset; }
    QPointF baseArea() const { return m_baseArea; }

    bool isEmpty() const { return m_corners.isEmpty(); }
    // Each corner shifted by the offset, in corner order.
    QList<QPointF> absoluteCorners() const;

    QString toString() const;

    // Points compare exactly, coordinate by coordinate.
    friend bool operator==(const RoomGeometry& a, const RoomGeometry& b);
    friend size_t qHash(const RoomGeometry& geometry, size_t seed);

private:
    QList<QPointF> m_corners;
    double m_height = 0;
    QPointF m_offset;
    QPointF m_baseArea;
};

size_t qHash(const RoomGeometry& geometry, size_t seed = 0);

} // namespace domain
