#include "domain/light_management/building_structure/building_structures/room.h"

namespace domain {

Room::Room(
    QString id, Name name, RoomGeometry geometry, foundation::OrderedSet<DevicePosition> devicePositions)
    : m_id(std::move(id))
    , m_name(std::move(name))
    , m_geometry(std::move(geometry))
    , m_devicePositions(std::move(devicePositions))
{
}

std::vector<const IStructureEntity*> Room::children() const
{
    std::vector<const IStructureEntity*> children;
    for (const DevicePosition& position : m_devicePositions)
        children.push_back(&position);
    return children;
}

bool operator==(const Room& a, const Room& b)
{
    return a.m_id == b.m_id && a.m_name == b.m_name && a.m_geometry == b.m_geometry
        && a.m_devicePositions == b.m_devicePositions;
}

} // namespace domain
