#pragma once

#include "application/light_management/device_interfaces_management/device_assignments/structure_side_sheet/filter_params.h"
#include "application/light_management/device_interfaces_management/device_assignments/structure_side_sheet/structure_filter_side_sheet_state.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/structure_group_relations/structure_group_relations.h"
#include "foundation/state/cubit.h"

#include <memory>

namespace app {

// The state of the open structure filter side sheet: it follows the buildings (the groups of the rooms are
// read again with them) and redraws every choice at once; the sheet hands the same choices to the
// session's structure filter.
class StructureFilterSideSheetCubit
    : public BlocListenersMixin<foundation::Cubit<StructureFilteredSideSheetState>>
{
public:
    StructureFilterSideSheetCubit(std::shared_ptr<domain::BuildingRepository> buildings,
        std::shared_ptr<domain::StructureGroupRelations> relations, const FilterParams& params);

    void setView(bool isFloorPlanVisible);
    // "" clears the selection. A floor plan view turns itself off for a selection without outlines.
    void selectStructure(const QString& id);
    // Whether the selection's floor has a room with an outline; true without a selection.
    bool selectionHasGeometry() const;

private:
    void onUpdate(const foundation::OrderedSet<domain::Building>& buildings);
    foundation::OrderedMap<QString, foundation::OrderedSet<domain::Group>> convertMap() const;

    std::shared_ptr<domain::BuildingRepository> m_buildings;
    std::shared_ptr<domain::StructureGroupRelations> m_relations;
};

} // namespace app
