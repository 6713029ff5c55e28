/*
 * Keeps the choice of imported rooms in its state: newImport supplies the first state, and each
 * toggle derives the next from the current one with a changed selection.
 */
#include "application/light_management/building_structure/import/building_structure_customization_cubit.h"

#include "domain/light_management/building_structure/building_repository/building_repository.h"

namespace app {

// The building is copied into the state, not moved, since the same call still reads its name.
BuildingStructureCustomizationCubit::BuildingStructureCustomizationCubit(domain::ImportResult result,
    domain::Building building, const std::shared_ptr<domain::BuildingRepository>& buildings)
    : Cubit(BuildingStructureCustomizationState::newImport(
        std::move(result), building, buildings->getByName(building.name())))
{
}

void BuildingStructureCustomizationCubit::toggle(domain::StructureType type, const QString& id)
{
    const foundation::OrderedSet<QString> ids = type == domain::StructureType::room
        ? foundation::OrderedSet<QString> { id }
        : state().allImportedRoomIds();
    const foundation::OrderedSet<QString>& selected = state().selectedRoomIds();
    // With rooms a and b offered and only a chosen, a floor toggle chooses both and a second one
    // clears both. Without rooms this is true and the loop changes nothing.
    const bool allChosen = std::all_of(
        ids.begin(), ids.end(), [&selected](const QString& roomId) { return selected.contains(roomId); });
    foundation::OrderedSet<QString> selection = selected;
    for (const QString& roomId : ids) {
        if (allChosen)
            selection.remove(roomId);
        else
            selection.insert(roomId);
    }
    emit(state().withSelection(std::move(selection)));
}

} // namespace app
