#pragma once

#include "domain/light_management/building_structure/building_structures/device_position.h"
#include "domain/light_management/building_structure/building_structures/i_structure_entity.h"
#include "domain/light_management/building_structure/building_structures/room_geometry.h"
#include "domain/light_management/device_types/device_type.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/containers/shared_value.h"

#include <optional>

namespace domain {

// A room of a floor: its outline and height, and the device positions in it (a set; iteration follows
// insertion order). Equal to another room when all four fields are equal, the positions in any order.
class Room : public IStructureEntity
{
public:
    struct Changes
    {
        std::optional<QString> id = std::nullopt;
        std::optional<Name> name = std::nullopt;
        std::optional<RoomGeometry> geometry = std::nullopt;
        std::optional<foundation::OrderedSet<DevicePosition>> devicePositions = std::nullopt;
    };

    Room(
        QString id, Name name, RoomGeometry geometry, foundation::OrderedSet<DevicePosition> devicePositions);

    // Stands in for a room that is not known (yet): the empty name and geometry, no positions.
    static Room empty(const QString& id);

    QString id() const override { return m_id; }
    const Name& name() const override { return m_name; }
    StructureType type() const override { return StructureType::room; }
    // The device positions, in the set's iteration order.
    std::vector<const IStructureEntity*> children() const override;

    const RoomGeometry& geometry() const { return m_geometry; }
    const foundation::OrderedSet<DevicePosition>& devicePositions() const { return *m_devicePositions; }

    bool hasGeometry() const { return !m_geometry.isEmpty(); }
    // The devices of all positions.
    foundation::OrderedSet<QString> deviceIds() const;
    // The lower-left corner (least x, least y) of the absolute corners' bounding box; (0, 0) without corners.
    QPointF origin() const;
    // Width and height of that bounding box; (0, 0) without corners.
    QPointF size() const;
    // The content without identity: the empty id, and the empty id on every position.
    Room toValueObject() const;

    Room copyWith(const Changes& changes) const;
    // Replaces the position of the same id (which moves to the end of the iteration order) or adds it.
    Room addDevicePosition(const DevicePosition& position) const;
    Room removeDevicePosition(const QString& positionId) const;
    // Takes the ids off every position; the positions stay, also when empty.
    Room removeDevices(const foundation::OrderedSet<QString>& deviceIds) const;
    // Gives the position the generic info of `type`; its devices stay only when the type is unchanged.
    // Throws std::out_of_range when the room has no position of that id.
    Room editDevicePosition(const QString& positionId, DeviceType type) const;
    // Every position replaced by an unstored one at the same place, of the same height and planned type,
    // without devices.
    Room cloneDevicePositions() const;

    QString toString() const;

    friend bool operator==(const Room& a, const Room& b);
    friend size_t qHash(const Room& room, size_t seed);

private:
    QString m_id;
    Name m_name;
    RoomGeometry m_geometry;
    // Shared by the copies: the relations, the filter and the plans copy thousands of rooms with their
    // tens of thousands of positions.
    foundation::SharedValue<foundation::OrderedSet<DevicePosition>> m_devicePositions;
};

size_t qHash(const Room& room, size_t seed = 0);

} // namespace domain
