#pragma once

#include "domain/light_management/building_structure/building_structures/floor.h"
#include "domain/light_management/building_structure/building_structures/i_structure_entity.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace domain {

// A building with its floors in display order: the root of the structure tree, stored on the controller
// as a project. Every editing operation returns a changed copy and leaves this building as it is; one that
// cannot find the room or position it acts on, or gets an index out of range, throws std::out_of_range.
class Building : public IStructureEntity
{
public:
    struct Changes
    {
        std::optional<QString> id = std::nullopt;
        std::optional<QString> number = std::nullopt;
        std::optional<Name> name = std::nullopt;
        std::optional<QString> author = std::nullopt;
        std::optional<QString> description = std::nullopt;
        std::optional<QList<Floor>> floors = std::nullopt;
    };

    Building(QString id, QString number, Name name, QString author, QString description, QList<Floor> floors);

    QString id() const override { return m_id; }
    const Name& name() const override { return m_name; }
    StructureType type() const override { return StructureType::building; }
    std::vector<const IStructureEntity*> children() const override;

    const QString& number() const { return m_number; }
    const QString& author() const { return m_author; }
    const QString& description() const { return m_description; }
    const QList<Floor>& floors() const { return m_floors; }

    // All rooms, floor by floor.
    QList<Room> rooms() const;
    bool hasChildren() const { return !m_floors.isEmpty(); }
    bool hasGeometry() const;
    std::optional<Floor> getFloor(const QString& floorId) const;
    // Same id, number, name, author and description; the floors are not compared.
    bool isShallowEqualTo(const Building& other) const;
    // By the names' texts, code unit by code unit (upper case before lower case, no natural numbers).
    int compareTo(const Building& other) const;

    Building copyWith(const Changes& changes) const;

    Building addFloor(const Floor& floor) const;
    // Takes out every floor with the id of a given one, then appends the given floors in their order.
    Building replaceFloors(const QList<Floor>& floors) const;
    Building deleteFloor(const QString& floorId) const;
    Building renameFloor(const QString& floorId, const Name& name) const;
    // `newIndex` counts in the list after the floor was taken out.
    Building moveFloor(qsizetype oldIndex, qsizetype newIndex) const;
    // Appends a copy of the floor under the new id; its rooms and positions get the empty id (the
    // controller gives them new ones) and the positions lose their devices.
    Building duplicateFloor(const QString& floorId, const QString& newFloorId) const;
    Building addRooms(const QString& floorId, const QList<Room>& rooms) const;
    Building setRooms(const QString& floorId, const QList<Room>& rooms) const;
    Building deleteRoom(const QString& roomId) const;
    Building renameRoom(const QString& roomId, const Name& name) const;
    // `newRoomIndex` counts in the target floor as it is after the room was taken out.
    Building moveRoom(qsizetype oldRoomIndex, qsizetype oldFloorIndex, qsizetype newRoomIndex,
        qsizetype newFloorIndex) const;
    Building addDevicePosition(const QString& roomId, const DevicePosition& position) const;
    // Adds the devices to the room's first virtual position, which is created when the room has none.
    Building addDevicesToRoom(const QString& roomId, const foundation::OrderedSet<QString>& deviceIds) const;
    Building addDevicesToPosition(
        const QString& positionId, const foundation::OrderedSet<QString>& deviceIds) const;
    Building editDevicePosition(const QString& positionId, DeviceType type) const;
    Building removeDevices(const QString& roomId, const foundation::OrderedSet<QString>& deviceIds) const;
    Building removeDevicePosition(const QString& positionId) const;
    Building removeDevicesFromPosition(
        const QString& positionId, const foundation::OrderedSet<QString>& deviceIds) const;

    QString toString() const;

    friend bool operator==(const Building& a, const Building& b);
    friend size_t qHash(const Building& building, size_t seed);

private:
    using FloorChange = std::function<Floor(const Floor&)>;
    using RoomChange = std::function<Room(const Room&)>;

    // The floor of that id changed in its place (appended when the change gives it a new id); no such
    // floor: an unchanged copy.
    Building updateFloor(const QString& floorId, const FloorChange& change) const;
    // The room of that id changed on the floor that holds it; throws when no floor holds it.
    Building updateRoom(const QString& roomId, const RoomChange& change) const;
    // The room holding the position changed; throws when no room holds it.
    Building updateRoomOfPosition(const QString& positionId,
        const std::function<Room(const Room&, const DevicePosition&)>& change) const;

    QString m_id;
    QString m_number;
    Name m_name;
    QString m_author;
    QString m_description;
    QList<Floor> m_floors;
};

size_t qHash(const Building& building, size_t seed = 0);

} // namespace domain
