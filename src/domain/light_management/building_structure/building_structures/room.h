#pragma once

#include "domain/light_management/building_structure/building_structures/device_position.h"
#include "domain/light_management/building_structure/building_structures/i_structure_entity.h"
#include "domain/light_management/building_structure/building_structures/room_geometry.h"
#include "foundation/containers/ordered_set.h"

namespace domain {

// A room of a floor: its outline and height, and the device positions in it (a set; iteration follows
// insertion order). Equal to another room when all four fields are equal, the positions in any order.
class Room : public IStructureEntity
{
public:
    Room(
        QString id, Name name, RoomGeometry geometry, foundation::OrderedSet<DevicePosition> devicePositions);

    QString id() const override { return m_id; }
    const Name& name() const override { return m_name; }
    StructureType type() const override { return StructureType::room; }
    // The device positions, in the set's iteration order.
    std::vector<const IStructureEntity*> children() const override;

    const RoomGeometry& geometry() const { return m_geometry; }
    const foundation::OrderedSet<DevicePosition>& devicePositions() const { return m_devicePositions; }

    friend bool operator==(const Room& a, const Room& b);

private:
    QString m_id;
    Name m_name;
    RoomGeometry m_geometry;
    foundation::OrderedSet<DevicePosition> m_devicePositions;
};

} // namespace domain
