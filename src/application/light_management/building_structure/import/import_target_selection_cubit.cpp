/*
 * Takes one snapshot of the repository's buildings for the target list, together with the
 * preselected id.
 */
#include "application/light_management/building_structure/import/import_target_selection_cubit.h"

#include "domain/light_management/building_structure/building_repository/building_repository.h"

namespace app {
namespace {

QList<domain::Building> listed(const domain::BuildingRepository& repository)
{
    const auto& buildings = repository.state().values();
    return QList<domain::Building>(buildings.begin(), buildings.end());
}

} // namespace

// The id is passed on unchecked, so it need not belong to a listed building.
ImportTargetSelectionCubit::ImportTargetSelectionCubit(
    const std::shared_ptr<domain::BuildingRepository>& buildings, std::optional<QString> selectedId)
    : Cubit(ImportTargetSelectionState { listed(*buildings), std::move(selectedId) })
{
}

} // namespace app
