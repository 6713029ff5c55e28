/*
 * Keeps the sheet's state in step with the building repository and turns each choice into a new
 * state. Every change copies the current state, alters the copy and emits it whole, so fields it
 * does not touch carry over. The constructor emits a filled state before it starts to listen;
 * after that a publication of the buildings replaces the buildings and the group map together,
 * while selection and view stay.
 */
#include "application/light_management/device_interfaces_management/device_assignments/structure_side_sheet/structure_filter_side_sheet_cubit.h"

#include "misc/state_listeners.h"

#include <algorithm>

namespace app {
namespace {

bool hasGeometry(const domain::StructureNode& node)
{
    return std::visit(
        [](const auto& held) {
            // Kinds of node without a hasGeometry() member count as having none; the requires test
            // lets one visitor compile for them too.
            if constexpr (requires { held.hasGeometry(); })
                return held.hasGeometry();
            else
                return false;
        },
        node);
}

} // namespace

StructureFilterSideSheetCubit::StructureFilterSideSheetCubit(
    std::shared_ptr<domain::BuildingRepository> buildings,
    std::shared_ptr<domain::StructureGroupRelations> relations, const FilterParams& params)
    : BlocListenersMixin(StructureFilteredSideSheetState {
        .buildings = buildings->state(),
        .roomGroupMap = {},
        .selectedStructureId = params.selectedStructureId,
        .isGroupsPage = params.isGroupsPage,
        .isFloorPlanVisible = params.isFloorPlanVisible,
    })
    , m_buildings(std::move(buildings))
    , m_relations(std::move(relations))
{
    // The base is built before m_relations is set, so convertMap() cannot run in the initializer
    // list and the map is filled here.
    StructureFilteredSideSheetState filled = state();
    filled.roomGroupMap = convertMap();
    emit(std::move(filled));
    foundation::listenToState(listeners(), *m_buildings,
        [this](const foundation::OrderedSet<domain::Building>& buildings) { onUpdate(buildings); });
}

void StructureFilterSideSheetCubit::setView(bool isFloorPlanVisible)
{
    StructureFilteredSideSheetState next = state();
    next.isFloorPlanVisible = isFloorPlanVisible;
    emit(std::move(next));
}

void StructureFilterSideSheetCubit::selectStructure(const QString& id)
{
    StructureFilteredSideSheetState next = state();
    next.selectedStructureId = id;
    // Only a floor plan that is already on gets checked: an id without a node, or a node without
    // geometry, turns it off. Clearing the selection leaves the view as it was.
    if (!id.isEmpty() && next.isFloorPlanVisible) {
        const auto node = m_buildings->getStructure<domain::StructureNode>(id);
        next.isFloorPlanVisible = node && hasGeometry(*node);
    }
    emit(std::move(next));
}

bool StructureFilterSideSheetCubit::selectionHasGeometry() const
{
    if (state().selectedStructureId.isEmpty())
        return true;
    const std::optional<domain::Floor> floor = m_buildings->getFloorById(state().selectedStructureId);
    return floor && floor->hasGeometry();
}

void StructureFilterSideSheetCubit::onUpdate(const foundation::OrderedSet<domain::Building>& buildings)
{
    StructureFilteredSideSheetState next = state();
    next.buildings = buildings;
    next.roomGroupMap = convertMap();
    emit(std::move(next));
}

foundation::OrderedMap<QString, foundation::OrderedSet<domain::Group>>
StructureFilterSideSheetCubit::convertMap() const
{
    foundation::OrderedMap<QString, foundation::OrderedSet<domain::Group>> map;
    // The map is keyed by room id, and each set is copied out of its pointer into the state.
    for (const auto& [room, groups] : m_relations->state())
        map.insert(room.id(), *groups);
    map.insert(QString(), m_relations->getGroupsWithoutRooms());
    return map;
}

} // namespace app
