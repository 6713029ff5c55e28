/*
 * Keeps an ordered list of rooms and gives back a changed floor for every edit, each built through
 * copyWith. Rooms are reached by id for replacing, removing and updating, and by index for the two
 * halves of a move, removeRoomAt and addRoomAt. An id that updateRoom does not find is no error
 * here, but an index out of range throws.
 */
#include "domain/light_management/building_structure/building_structures/floor.h"

#include "domain/light_management/entity/entity_extensions.h"
#include "foundation/text/text_form.h"

#include <algorithm>
#include <stdexcept>

namespace domain {

Floor::Floor(QString id, Name name, QList<Room> rooms)
    : m_id(std::move(id))
    , m_name(std::move(name))
    , m_rooms(std::move(rooms))
{
}

// The pointers lead into m_rooms and must not be used once this floor is gone.
std::vector<const IStructureEntity*> Floor::children() const
{
    return nodePointers(m_rooms);
}

// One room with an outline is enough; a floor without rooms gives false.
bool Floor::hasGeometry() const
{
    return std::ranges::any_of(m_rooms, &Room::hasGeometry);
}

std::optional<Room> Floor::getRoom(const QString& roomId) const
{
    return findById(m_rooms, roomId);
}

bool Floor::isShallowEqualTo(const Floor& other) const
{
    return m_id == other.m_id && m_name == other.m_name;
}

Floor Floor::copyWith(const Changes& changes) const
{
    return Floor(changes.id.value_or(m_id), changes.name.value_or(m_name), changes.rooms.value_or(m_rooms));
}

Floor Floor::replaceRooms(const QList<Room>& rooms) const
{
    return copyWith({ .rooms = replaceAllById(m_rooms, rooms) });
}

Floor Floor::removeRoom(const QString& roomId) const
{
    return copyWith({ .rooms = removeById(m_rooms, roomId) });
}

// Does not throw on a missing room; Building::updateRoom makes sure beforehand that the floor
// holds it.
Floor Floor::updateRoom(const QString& roomId, const std::function<Room(const Room&)>& change) const
{
    const std::optional<Room> room = getRoom(roomId);
    if (!room)
        return *this;
    return copyWith({ .rooms = replaceById(m_rooms, change(*room)) });
}

Floor Floor::addRoomAt(qsizetype index, const Room& room) const
{
    // Unlike in removeRoomAt, an index equal to the size is allowed and appends: with two rooms,
    // 0, 1 and 2 are valid.
    if (index < 0 || index > m_rooms.size())
        throw std::out_of_range("room index " + std::to_string(index) + " out of range");
    QList<Room> rooms = m_rooms;
    rooms.insert(index, room);
    return copyWith({ .rooms = rooms });
}

Floor Floor::removeRoomAt(qsizetype index) const
{
    if (index < 0 || index >= m_rooms.size())
        throw std::out_of_range("room index " + std::to_string(index) + " out of range");
    QList<Room> rooms = m_rooms;
    rooms.removeAt(index);
    return copyWith({ .rooms = rooms });
}

// The rooms keep their own ids here; Building::duplicateFloor clears those afterwards.
Floor Floor::copyDevicePositions() const
{
    QList<Room> rooms;
    for (const Room& room : m_rooms)
        rooms.append(room.cloneDevicePositions());
    return copyWith({ .rooms = rooms });
}

QString Floor::toString() const
{
    return foundation::TextForm(QStringLiteral("Floor"))
        .field(QStringLiteral("id"), m_id)
        .field(QStringLiteral("name"), m_name)
        .field(QStringLiteral("rooms"), m_rooms)
        .toString();
}

// The order of the rooms counts, as they are compared as a list.
bool operator==(const Floor& a, const Floor& b)
{
    return a.m_id == b.m_id && a.m_name == b.m_name && a.m_rooms == b.m_rooms;
}

// Only the number of rooms goes in, so floors with equally many but different rooms under the same
// id and name collide.
size_t qHash(const Floor& floor, size_t seed)
{
    return qHashMulti(seed, floor.m_id, floor.m_name, floor.m_rooms.size());
}

} // namespace domain
