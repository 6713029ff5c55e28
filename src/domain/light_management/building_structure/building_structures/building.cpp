/*
 * Edits a building by building a new one: a lookup finds the floor, room or device position, a
 * small lambda makes the changed part, and copyWith puts it into a copy of this building. Floor
 * edits run through updateFloor, room edits through updateRoom, and edits of a known position
 * through updateRoomOfPosition, while the two moves work on list indices instead of ids. An
 * unknown room or position id throws, but an unknown floor id in updateFloor or duplicateFloor
 * gives back an unchanged copy, so a caller has to check for the floor itself if that matters.
 */
#include "domain/light_management/building_structure/building_structures/building.h"

#include "domain/light_management/entity/entity_extensions.h"
#include "foundation/text/text_form.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace domain {

namespace {

// Being noreturn, it lets callers dereference an optional right after the check, and lets
// updateRoomOfPosition end without a return statement.
[[noreturn]] void throwNotFound(const char* what, const QString& id)
{
    throw std::out_of_range(std::string("no ") + what + " " + id.toStdString() + " in the building");
}

// Valid indices are 0 to size - 1, so with an empty list every index throws.
void checkIndex(qsizetype index, qsizetype size, const char* what)
{
    if (index < 0 || index >= size)
        throw std::out_of_range(std::string(what) + " index " + std::to_string(index) + " out of range");
}

// The first floor, in floor order, that holds a room of that id.
std::optional<Floor> floorOfRoom(const QList<Floor>& floors, const QString& roomId)
{
    const auto found = std::ranges::find_if(
        floors, [&roomId](const Floor& floor) { return floor.getRoom(roomId).has_value(); });
    return found == floors.end() ? std::nullopt : std::optional<Floor>(*found);
}

} // namespace

Building::Building(
    QString id, QString number, Name name, QString author, QString description, QList<Floor> floors)
    : m_id(std::move(id))
    , m_number(std::move(number))
    , m_name(std::move(name))
    , m_author(std::move(author))
    , m_description(std::move(description))
    , m_floors(std::move(floors))
{
}

// The pointers lead into m_floors, so keep the building in a variable while using them; those
// taken from a temporary may dangle.
std::vector<const IStructureEntity*> Building::children() const
{
    return nodePointers(m_floors);
}

QList<Room> Building::rooms() const
{
    QList<Room> rooms;
    for (const Floor& floor : m_floors)
        rooms += floor.rooms();
    return rooms;
}

// One floor with an outlined room is enough; a building without floors has no geometry.
bool Building::hasGeometry() const
{
    return std::ranges::any_of(m_floors, &Floor::hasGeometry);
}

std::optional<Floor> Building::getFloor(const QString& floorId) const
{
    return findById(m_floors, floorId);
}

bool Building::isShallowEqualTo(const Building& other) const
{
    return m_id == other.m_id && m_number == other.m_number && m_name == other.m_name
        && m_author == other.m_author && m_description == other.m_description;
}

// Zero means equal names, not equal buildings: two buildings of the same name but different ids
// compare as 0 here and still differ under operator==.
int Building::compareTo(const Building& other) const
{
    return QString::compare(m_name.text(), other.m_name.text(), Qt::CaseSensitive);
}

// An unset field keeps the current value, while a field set to an empty string or list overwrites
// it. Passing .floors = {} therefore removes all floors, and leaving floors out keeps them.
Building Building::copyWith(const Changes& changes) const
{
    return Building(changes.id.value_or(m_id), changes.number.value_or(m_number),
        changes.name.value_or(m_name), changes.author.value_or(m_author),
        changes.description.value_or(m_description), changes.floors.value_or(m_floors));
}

// A floor whose id is already present is replaced and ends up last, as replaceFloors appends what
// it is given.
Building Building::addFloor(const Floor& floor) const
{
    return replaceFloors({ floor });
}

Building Building::replaceFloors(const QList<Floor>& floors) const
{
    return copyWith({ .floors = replaceAllById(m_floors, floors) });
}

Building Building::deleteFloor(const QString& floorId) const
{
    return copyWith({ .floors = removeById(m_floors, floorId) });
}

Building Building::renameFloor(const QString& floorId, const Name& name) const
{
    return updateFloor(floorId, [&name](const Floor& floor) { return floor.copyWith({ .name = name }); });
}

// With floors A, B, C, moving 0 to 2 first leaves B, C and then inserts at 2, giving B, C, A.
// Checking newIndex against the full size is right for the shortened list too, since size - 1 is
// then its end.
Building Building::moveFloor(qsizetype oldIndex, qsizetype newIndex) const
{
    checkIndex(oldIndex, m_floors.size(), "floor");
    checkIndex(newIndex, m_floors.size(), "floor");
    QList<Floor> floors = m_floors;
    const Floor moved = floors.takeAt(oldIndex);
    floors.insert(newIndex, moved);
    return copyWith({ .floors = floors });
}

// The copy keeps the source's name, and its rooms keep their names and outlines. An unknown
// floorId gives back an unchanged copy.
Building Building::duplicateFloor(const QString& floorId, const QString& newFloorId) const
{
    const std::optional<Floor> source = getFloor(floorId);
    if (!source)
        return *this;
    // The rooms lose their ids too, so that no room id is held twice until the controller gives new ones.
    const Floor cloned = source->copyDevicePositions();
    QList<Room> rooms;
    for (const Room& room : cloned.rooms())
        rooms.append(room.copyWith({ .id = QString() }));
    // The new id is set before replaceById runs, so with an id no floor holds yet the copy is
    // appended and the source floor stays as it is.
    return copyWith(
        { .floors = replaceById(m_floors, source->copyWith({ .id = newFloorId, .rooms = rooms })) });
}

// Rooms already on the floor under a given id are replaced and the others stay, whereas setRooms
// drops every room that is not in the list.
Building Building::addRooms(const QString& floorId, const QList<Room>& rooms) const
{
    return updateFloor(floorId, [&rooms](const Floor& floor) { return floor.replaceRooms(rooms); });
}

Building Building::setRooms(const QString& floorId, const QList<Room>& rooms) const
{
    return updateFloor(floorId, [&rooms](const Floor& floor) { return floor.copyWith({ .rooms = rooms }); });
}

// Takes the room off the first floor that holds it. The search comes first because updateFloor
// needs a floor id, and because a missing room must throw here rather than pass unnoticed.
Building Building::deleteRoom(const QString& roomId) const
{
    const std::optional<Floor> floor = floorOfRoom(m_floors, roomId);
    if (!floor)
        throwNotFound("room", roomId);
    return updateFloor(floor->id(), [&roomId](const Floor& held) { return held.removeRoom(roomId); });
}

Building Building::renameRoom(const QString& roomId, const Name& name) const
{
    return updateRoom(roomId, [&name](const Room& room) { return room.copyWith({ .name = name }); });
}

// Both floor indices and the old room index are checked here; the new room index is left to
// Floor::addRoomAt, which throws on its own. All changes go to a local list, so a throw leaves
// nothing half moved.
Building Building::moveRoom(
    qsizetype oldRoomIndex, qsizetype oldFloorIndex, qsizetype newRoomIndex, qsizetype newFloorIndex) const
{
    checkIndex(oldFloorIndex, m_floors.size(), "floor");
    checkIndex(newFloorIndex, m_floors.size(), "floor");
    QList<Floor> floors = m_floors;
    const Floor source = floors.at(oldFloorIndex);
    checkIndex(oldRoomIndex, source.rooms().size(), "room");
    const Room moved = source.rooms().at(oldRoomIndex);
    floors[oldFloorIndex] = source.removeRoomAt(oldRoomIndex);
    // Reads the target from the changed list, not from m_floors, because both indices may name the
    // same floor. With rooms A, B, C, moving 0 to 2 on one floor leaves B, C and then inserts at
    // 2, giving B, C, A; reading the old floor would hold A twice.
    floors[newFloorIndex] = floors.at(newFloorIndex).addRoomAt(newRoomIndex, moved);
    return copyWith({ .floors = floors });
}

Building Building::addDevicePosition(const QString& roomId, const DevicePosition& position) const
{
    return updateRoom(roomId, [&position](const Room& room) { return room.addDevicePosition(position); });
}

// The target is virtual in either case, so addDeviceIds unites: a position with a, b that is given
// b, c ends with a, b, c.
Building Building::addDevicesToRoom(
    const QString& roomId, const foundation::OrderedSet<QString>& deviceIds) const
{
    return updateRoom(roomId, [&deviceIds](const Room& room) {
        const auto& positions = room.devicePositions().values();
        const auto found = std::ranges::find_if(positions, &DevicePosition::isVirtual);
        const DevicePosition target = found == positions.end() ? DevicePosition::newVirtual() : *found;
        return room.addDevicePosition(target.addDeviceIds(deviceIds));
    });
}

// The outcome depends on the position: a virtual one gains the ids, any other has its devices
// replaced. A mounted position with a, b that is given c ends with c alone.
Building Building::addDevicesToPosition(
    const QString& positionId, const foundation::OrderedSet<QString>& deviceIds) const
{
    return updateRoomOfPosition(positionId, [&deviceIds](const Room& room, const DevicePosition& position) {
        return room.addDevicePosition(position.addDeviceIds(deviceIds));
    });
}

// Room::editDevicePosition looks the position up again by id, so the position handed to the lambda
// is not needed.
Building Building::editDevicePosition(const QString& positionId, DeviceType type) const
{
    return updateRoomOfPosition(positionId, [&positionId, type](const Room& room, const DevicePosition&) {
        return room.editDevicePosition(positionId, type);
    });
}

// Takes the ids off every position of the room, virtual or not; removeDevicesFromPosition touches
// a single one.
Building Building::removeDevices(
    const QString& roomId, const foundation::OrderedSet<QString>& deviceIds) const
{
    return updateRoom(roomId, [&deviceIds](const Room& room) { return room.removeDevices(deviceIds); });
}

Building Building::removeDevicePosition(const QString& positionId) const
{
    return updateRoomOfPosition(positionId, [&positionId](const Room& room, const DevicePosition&) {
        return room.removeDevicePosition(positionId);
    });
}

// The position stays in the room even when its last device goes.
Building Building::removeDevicesFromPosition(
    const QString& positionId, const foundation::OrderedSet<QString>& deviceIds) const
{
    return updateRoomOfPosition(positionId, [&deviceIds](const Room& room, const DevicePosition& position) {
        return room.addDevicePosition(position.removeDeviceIds(deviceIds));
    });
}

// The lookup uses floorId, but replaceById goes by the id of the changed floor. A change that
// keeps the id therefore leaves the floor in its place.
Building Building::updateFloor(const QString& floorId, const FloorChange& change) const
{
    const std::optional<Floor> floor = getFloor(floorId);
    if (!floor)
        return *this;
    return copyWith({ .floors = replaceById(m_floors, change(*floor)) });
}

// Two steps down the tree: the floor is found by the room it holds, then Floor::updateRoom finds
// the room again and applies the change. The lambda runs before this method returns, so capturing
// by reference is enough.
Building Building::updateRoom(const QString& roomId, const RoomChange& change) const
{
    const std::optional<Floor> floor = floorOfRoom(m_floors, roomId);
    if (!floor)
        throwNotFound("room", roomId);
    return updateFloor(
        floor->id(), [&roomId, &change](const Floor& held) { return held.updateRoom(roomId, change); });
}

// Walks floors and rooms in order and changes the first room that holds the position. The change
// gets both the room and the position found, so callers need no second lookup.
Building Building::updateRoomOfPosition(
    const QString& positionId, const std::function<Room(const Room&, const DevicePosition&)>& change) const
{
    // By place rather than by room id: rooms of a duplicated floor share the empty id until stored.
    for (qsizetype f = 0; f < m_floors.size(); ++f) {
        const QList<Room>& rooms = m_floors.at(f).rooms();
        for (qsizetype r = 0; r < rooms.size(); ++r) {
            const std::optional<DevicePosition> position
                = findById(rooms.at(r).devicePositions(), positionId);
            if (!position)
                continue;
            // The changed room goes back to the same indices r and f, which keeps the order of
            // rooms and floors. The edits are made on copies, as m_floors must stay as it is.
            QList<Room> changedRooms = rooms;
            changedRooms[r] = change(rooms.at(r), *position);
            QList<Floor> floors = m_floors;
            floors[f] = m_floors.at(f).copyWith({ .rooms = changedRooms });
            return copyWith({ .floors = floors });
        }
    }
    throwNotFound("device position", positionId);
}

QString Building::toString() const
{
    return foundation::TextForm(QStringLiteral("Building"))
        .field(QStringLiteral("id"), m_id)
        .field(QStringLiteral("number"), m_number)
        .field(QStringLiteral("name"), m_name)
        .field(QStringLiteral("author"), m_author)
        .field(QStringLiteral("description"), m_description)
        .field(QStringLiteral("floors"), m_floors)
        .toString();
}

// Floors are compared as a list, so the same floors in another order make a different building.
bool operator==(const Building& a, const Building& b)
{
    return a.isShallowEqualTo(b) && a.m_floors == b.m_floors;
}

// Hashes only the number of floors, not their content, which keeps hashing cheap. Equal buildings
// still get equal hashes; those that differ only in author, description or floor content collide
// and are told apart by operator==.
size_t qHash(const Building& building, size_t seed)
{
    return qHashMulti(seed, building.m_id, building.m_number, building.m_name, building.m_floors.size());
}

} // namespace domain
