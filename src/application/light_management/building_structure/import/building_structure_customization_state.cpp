/*
 * Works out what an import would change in a stored building, looking at the first imported floor
 * only. importedFloor() leaves out the rooms that equal stored ones, and the selection, the list
 * entries and the building to upload are derived from what remains. Floors and rooms are matched
 * by name, positions by place and planned type. Nothing derived is cached: each query computes
 * anew from the four members, so withSelection() only has to swap the selection. Queries that go
 * through importedFloor() need a building with at least one floor.
 */
#include "application/light_management/building_structure/import/building_structure_customization_state.h"

#include "foundation/text/text_form.h"

#include <QSet>

namespace app {
namespace {

using Selection = StructureEntityState::SelectionState;
using Badge = StructureEntityState::BadgeState;

QSet<domain::Name> namesOf(const QList<domain::Room>& rooms)
{
    QSet<domain::Name> names;
    for (const domain::Room& room : rooms)
        names.insert(room.name());
    return names;
}

// The imported positions; one at the place of a stored position of the same planned type takes over that
// position's id and devices, each stored position at most once.
foundation::OrderedSet<domain::DevicePosition> keptPositions(
    const domain::Room& existing, const domain::Room& chosen)
{
    QList<domain::DevicePosition> unmatched(
        existing.devicePositions().values().begin(), existing.devicePositions().values().end());
    foundation::OrderedSet<domain::DevicePosition> positions;
    positions.reserve(chosen.devicePositions().size());
    for (const domain::DevicePosition& position : chosen.devicePositions()) {
        // If several stored positions share place and type, the first in stored order is taken and
        // the next imported one gets the following.
        const auto same = std::find_if(unmatched.begin(), unmatched.end(), [&position](const auto& stored) {
            return stored.pos() == position.pos() && stored.info().type() == position.info().type();
        });
        if (same == unmatched.end()) {
            positions.insert(position);
            continue;
        }
        positions.insert(position.copyWith({ .id = same->id(), .deviceIds = same->deviceIds() }));
        unmatched.erase(same);
    }
    // Stored positions still unmatched here are left out of the room; their devices then show up
    // in droppedDeviceIds() unless another room of the floor holds them.
    return positions;
}

// The stored id stays, so the room remains the same entity, while name, geometry and the set of
// positions follow the import.
domain::Room replacedRoom(const domain::Room& existing, const domain::Room& chosen)
{
    return domain::Room(existing.id(), chosen.name(), chosen.geometry(), keptPositions(existing, chosen));
}

foundation::OrderedSet<QString> deviceIdsOf(const QList<domain::Room>& rooms)
{
    foundation::OrderedSet<QString> ids;
    for (const domain::Room& room : rooms) {
        for (const QString& id : room.deviceIds())
            ids.insert(id);
    }
    return ids;
}

} // namespace

BuildingStructureCustomizationState::BuildingStructureCustomizationState(domain::ImportResult result,
    domain::Building building, foundation::OrderedSet<QString> selectedRoomIds,
    std::optional<domain::Building> target)
    : m_result(std::move(result))
    , m_building(std::move(building))
    , m_selectedRoomIds(std::move(selectedRoomIds))
    , m_target(std::move(target))
{
}

BuildingStructureCustomizationState BuildingStructureCustomizationState::newImport(
    domain::ImportResult result, domain::Building building, std::optional<domain::Building> target)
{
    // All rooms of the first floor start selected, even those equal to stored ones. Such ids have
    // no effect, because getSelectedRooms() only walks the rooms of importedFloor().
    foundation::OrderedSet<QString> all;
    if (!building.floors().isEmpty()) {
        for (const domain::Room& room : building.floors().constFirst().rooms())
            all.insert(room.id());
    }
    return BuildingStructureCustomizationState(
        std::move(result), std::move(building), std::move(all), std::move(target));
}

BuildingStructureCustomizationState BuildingStructureCustomizationState::withSelection(
    foundation::OrderedSet<QString> selectedRoomIds) const
{
    return BuildingStructureCustomizationState(m_result, m_building, std::move(selectedRoomIds), m_target);
}

// Empty without a target, without an imported floor or without a stored floor of the same name;
// the first match wins.
std::optional<domain::Floor> BuildingStructureCustomizationState::existingFloor() const
{
    if (!m_target || m_building.floors().isEmpty())
        return std::nullopt;
    const domain::Name& name = m_building.floors().constFirst().name();
    for (const domain::Floor& floor : m_target->floors()) {
        if (floor.name() == name)
            return floor;
    }
    return std::nullopt;
}

domain::Floor BuildingStructureCustomizationState::importedFloor() const
{
    const domain::Floor& imported = m_building.floors().constFirst();
    const std::optional<domain::Floor> existing = existingFloor();
    if (!existing)
        return imported;
    // Both sides are compared through toValueObject(); an imported room equal to a stored one has
    // nothing to upload and is not offered.
    foundation::OrderedSet<domain::Room> stored;
    stored.reserve(static_cast<std::size_t>(existing->rooms().size()));
    for (const domain::Room& room : existing->rooms())
        stored.insert(room.toValueObject());
    QList<domain::Room> changed;
    for (const domain::Room& room : imported.rooms()) {
        if (!stored.contains(room.toValueObject()))
            changed.append(room);
    }
    // The stored floor with its rooms replaced by the differing ones. If Hall and Lab are stored
    // and the import has Hall unchanged, Lab altered and Attic new, the result holds Lab and
    // Attic.
    return existing->copyWith({ .rooms = changed });
}

QList<domain::Room> BuildingStructureCustomizationState::roomsToUpdate(const domain::Floor& imported) const
{
    const std::optional<domain::Floor> existing = existingFloor();
    if (!existing)
        return {};
    // A name already on the stored floor marks an update. Given the result of importedFloor(), the
    // rooms left out here are the new ones.
    const QSet<domain::Name> storedNames = namesOf(existing->rooms());
    QList<domain::Room> rooms;
    for (const domain::Room& room : imported.rooms()) {
        if (storedNames.contains(room.name()))
            rooms.append(room);
    }
    return rooms;
}

foundation::OrderedSet<QString> BuildingStructureCustomizationState::allImportedRoomIds() const
{
    const domain::Floor floor = importedFloor();
    foundation::OrderedSet<QString> ids;
    for (const domain::Room& room : floor.rooms())
        ids.insert(room.id());
    return ids;
}

QList<domain::Room> BuildingStructureCustomizationState::getSelectedRooms() const
{
    const domain::Floor floor = importedFloor();
    QList<domain::Room> rooms;
    for (const domain::Room& room : floor.rooms()) {
        if (m_selectedRoomIds.contains(room.id()))
            rooms.append(room);
    }
    return rooms;
}

bool BuildingStructureCustomizationState::anyRoomSelected() const
{
    return !getSelectedRooms().isEmpty();
}

// Both lists keep the floor's room order, so they are equal exactly when no room was left out.
// With no rooms to import this is true while anyRoomSelected() is false.
bool BuildingStructureCustomizationState::allRoomsSelected() const
{
    return getSelectedRooms() == importedFloor().rooms();
}

QList<StructureEntityState> BuildingStructureCustomizationState::entryStates() const
{
    const domain::Floor floor = importedFloor();
    const bool hasExistingFloor = existingFloor().has_value();
    const QSet<domain::Name> updatedNames = namesOf(roomsToUpdate(floor));
    // Taken once here, because each of these calls rebuilds the imported floor and the lambda
    // below may run for many entries.
    const bool all = allRoomsSelected();
    const bool any = anyRoomSelected();
    QHash<QString, domain::Name> roomNames;
    for (const domain::Room& room : floor.rooms())
        roomNames.insert(room.id(), room.name());
    const auto selection = [this, all, any](domain::StructureType type, const QString& id) {
        // The order matters: all is tested first, so one of three rooms chosen gives partially,
        // three of three give all, and a floor with nothing left to import also shows all.
        if (type == domain::StructureType::floor)
            return all ? Selection::all : (any ? Selection::partially : Selection::none);
        if (type == domain::StructureType::room && m_selectedRoomIds.contains(id))
            return Selection::selected;
        return Selection::deselected;
    };
    const auto badge
        = [hasExistingFloor, &updatedNames, &roomNames](domain::StructureType type, const QString& id) {
              if (type == domain::StructureType::floor)
                  return hasExistingFloor ? Badge::updated : Badge::added;
              if (type != domain::StructureType::room)
                  return Badge::none;
              const auto name = roomNames.constFind(id);
              // An id that is not among the imported rooms counts as added, like a room whose name
              // is new to the stored floor.
              return name != roomNames.cend() && updatedNames.contains(*name) ? Badge::updated : Badge::added;
          };
    return StructureEntityState::parse(
        { &floor }, selection, 1, StructureEntityState::BackgroundType::checkBox, badge);
}

domain::Building BuildingStructureCustomizationState::getBuildingToUpload() const
{
    const domain::Floor imported = importedFloor();
    const QList<domain::Room> chosen = getSelectedRooms();
    // Without a target there is no existing floor either, so imported is the building's own first
    // floor and its id belongs to m_building.
    if (!m_target)
        return m_building.setRooms(imported.id(), chosen);
    if (const std::optional<domain::Floor> existing = existingFloor())
        return updatedBuilding(*existing, chosen);
    return m_target->addFloor(domain::Floor(QString(), imported.name(), chosen));
}

// Merges the chosen rooms into the stored floor by name. Stored Hall, Lab and Roof with Lab and
// Attic chosen give Hall, Roof, Lab, Attic: a replaced room moves to the end, an unchosen one
// stays as stored.
domain::Building BuildingStructureCustomizationState::updatedBuilding(
    const domain::Floor& existing, QList<domain::Room> chosen) const
{
    QList<domain::Room> rooms = existing.rooms();
    // Walks the stored floor's own list, since rooms is changed inside the loop.
    for (const domain::Room& stored : existing.rooms()) {
        const auto same = std::find_if(chosen.begin(), chosen.end(),
            [&stored](const domain::Room& room) { return room.name() == stored.name(); });
        if (same == chosen.end())
            continue;
        // Built before the erase, which invalidates same. Erasing also leaves only rooms without a
        // stored counterpart in chosen, and these are appended after the loop.
        const domain::Room replacement = replacedRoom(stored, *same);
        chosen.erase(same);
        rooms.removeIf([&stored](const domain::Room& room) { return room.id() == stored.id(); });
        rooms.append(replacement);
    }
    rooms.append(chosen);
    return m_target->addRooms(existing.id(), rooms);
}

// The devices that would lose their place on the stored floor if the current selection were
// uploaded. If a stored room has d1 and d2 at two positions and its chosen replacement keeps only
// the first, d2 is returned.
foundation::OrderedSet<QString> BuildingStructureCustomizationState::droppedDeviceIds() const
{
    const std::optional<domain::Floor> existing = existingFloor();
    if (!existing)
        return {};
    const std::optional<domain::Floor> uploaded = getBuildingToUpload().getFloor(existing->id());
    // If the upload has no floor with the stored id, nothing is kept and all devices of the stored
    // floor count as dropped.
    const foundation::OrderedSet<QString> kept
        = uploaded ? deviceIdsOf(uploaded->rooms()) : foundation::OrderedSet<QString> {};
    foundation::OrderedSet<QString> dropped = deviceIdsOf(existing->rooms());
    // Subtracted over the whole floor, not room by room, so a device that any uploaded room of it
    // still carries is not reported.
    dropped.removeIf([&kept](const QString& id) { return kept.contains(id); });
    return dropped;
}

QString BuildingStructureCustomizationState::toString() const
{
    return foundation::TextForm(QStringLiteral("BuildingStructureCustomizationState"))
        .field(QStringLiteral("result"), m_result)
        .field(QStringLiteral("building"), m_building)
        .field(QStringLiteral("selectedRoomIds"), m_selectedRoomIds)
        .field(QStringLiteral("target"), m_target)
        .toString();
}

} // namespace app
