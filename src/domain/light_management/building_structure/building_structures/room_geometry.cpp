#include "domain/light_management/building_structure/building_structures/room_geometry.h"

namespace domain {

RoomGeometry::RoomGeometry(QList<QPointF> corners, double height, QPointF offset, QPointF baseArea)
    : m_corners(std::move(corners))
    , m_height(height)
    , m_offset(offset)
    , m_baseArea(baseArea)
{
}

} // namespace domain
