#pragma once

#include "application/light_management/utils/structure_tree/structure_entity_state.h"
#include "domain/light_management/building_structure/building_structures/building.h"
#include "domain/light_management/building_structure/dxf_import/import_result.h"
#include "foundation/containers/ordered_set.h"

#include <QList>
#include <QString>

#include <optional>

namespace app {

// The summary of a read light plan: which of its rooms the user takes over and the building that an
// upload writes. With a stored building of the imported name (the target), the rooms go into the target's
// floor of the imported floor's name, or into a new floor when it has none. Everything but the fields is
// worked out from them on each call.
class BuildingStructureCustomizationState
{
public:
    BuildingStructureCustomizationState(domain::ImportResult result, domain::Building building,
        foundation::OrderedSet<QString> selectedRoomIds, std::optional<domain::Building> target);

    // Every room of the imported floor chosen.
    static BuildingStructureCustomizationState newImport(
        domain::ImportResult result, domain::Building building, std::optional<domain::Building> target);

    const domain::ImportResult& result() const { return m_result; }
    const domain::Building& building() const { return m_building; }
    const foundation::OrderedSet<QString>& selectedRoomIds() const { return m_selectedRoomIds; }
    const std::optional<domain::Building>& target() const { return m_target; }

    BuildingStructureCustomizationState withSelection(foundation::OrderedSet<QString> selectedRoomIds) const;

    // The rooms of the imported floor that the target's floor does not already hold unchanged.
    foundation::OrderedSet<QString> allImportedRoomIds() const;
    QList<domain::Room> getSelectedRooms() const;
    bool anyRoomSelected() const;
    bool allRoomsSelected() const;
    // One floor row with a row per room that would change something, with check boxes and badges.
    QList<StructureEntityState> entryStates() const;
    // The imported building with the chosen rooms, the target with them merged into its floor, or the target
    // with a new floor of them.
    domain::Building getBuildingToUpload() const;
    // The devices placed on the target's floor that the building to upload no longer places anywhere on it.
    foundation::OrderedSet<QString> droppedDeviceIds() const;

    QString toString() const;
    friend bool operator==(
        const BuildingStructureCustomizationState&, const BuildingStructureCustomizationState&)
        = default;

private:
    std::optional<domain::Floor> existingFloor() const;
    domain::Floor importedFloor() const;
    QList<domain::Room> roomsToUpdate(const domain::Floor& imported) const;
    domain::Building updatedBuilding(const domain::Floor& existing, QList<domain::Room> chosen) const;

    domain::ImportResult m_result;
    domain::Building m_building;
    foundation::OrderedSet<QString> m_selectedRoomIds;
    std::optional<domain::Building> m_target;
};

} // namespace app
