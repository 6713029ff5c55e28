#include "domain/light_management/building_structure/building_structures/room_geometry.h"

namespace domain {

RoomGeometry::RoomGeometry(QList<Point> corners, double height, Point offset, Point baseArea)
    : m_corners(std::move(corners))
    , m_height(height)
    , m_offset(offset)
    , m_baseArea(baseArea)
{
}

} // namespace domain
