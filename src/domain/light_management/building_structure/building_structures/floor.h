#pragma once

#include "domain/light_management/building_structure/building_structures/i_structure_entity.h"
#include "domain/light_management/building_structure/building_structures/room.h"

#include <QList>

#include <functional>
#include <optional>

namespace domain {

// A floor of a building with its rooms in display order. All rooms of a floor share one plane coordinate
// system in metres, x to the right and y upwards.
class Floor : public IStructureEntity
{
public:
    struct Changes
    {
        std::optional<QString> id = std::nullopt;
        std::optional<Name> name = std::nullopt;
        std::optional<QList<Room>> rooms = std::nullopt;
    };

    Floor(QString id, Name name, QList<Room> rooms);

    QString id() const override { return m_id; }
    const Name& name() const override { return m_name; }
    StructureType type() const override { return StructureType::floor; }
    std::vector<const IStructureEntity*> children() const override;

    const QList<Room>& rooms() const { return m_rooms; }

    bool hasChildren() const { return !m_rooms.isEmpty(); }
    bool hasGeometry() const;
    std::optional<Room> getRoom(const QString& roomId) const;
    // Same id and name; the rooms are not compared.
    bool isShallowEqualTo(const Floor& other) const;

    Floor copyWith(const Changes& changes) const;
    // Takes out every room with the id of a given one, then appends the given rooms in their order.
    Floor replaceRooms(const QList<Room>& rooms) const;
    Floor removeRoom(const QString& roomId) const;
    // Changes the room of that id in its place (appended when the change gives it a new id); no such room:
    // an unchanged copy.
    Floor updateRoom(const QString& roomId, const std::function<Room(const Room&)>& change) const;
    // Throws std::out_of_range unless 0 <= index <= number of rooms.
    Floor addRoomAt(qsizetype index, const Room& room) const;
    // Throws std::out_of_range unless 0 <= index < number of rooms.
    Floor removeRoomAt(qsizetype index) const;
    // Every room with its positions cloned (see Room::cloneDevicePositions).
    Floor copyDevicePositions() const;

    QString toString() const;

    friend bool operator==(const Floor& a, const Floor& b);
    friend size_t qHash(const Floor& floor, size_t seed);

private:
    QString m_id;
    Name m_name;
    QList<Room> m_rooms;
};

size_t qHash(const Floor& floor, size_t seed = 0);

} // namespace domain
