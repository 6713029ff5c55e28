/*
 * Derives the rows of the tree from the stored buildings and the selected id, and writes the state
 * as text. The rows are not kept: structureStates() builds them anew on each call, so they match
 * the buildings and selection of this very state.
 */
#include "application/light_management/device_interfaces_management/device_assignments/structure_side_sheet/structure_filter_side_sheet_state.h"

#include "foundation/text/text_form.h"

namespace app {

QList<StructureEntityState> StructureFilteredSideSheetState::structureStates() const
{
    using Selection = StructureEntityState::SelectionState;
    const QString& selected = selectedStructureId;
    const auto selection = [&selected](domain::StructureType type, const QString& id) {
        // The type is tested before the id, so a building never shows a mark, even if its own id
        // is selected. With "f1" selected, floor "f1" gets selected and a room "r1" gets
        // deselected.
        if (type == domain::StructureType::building)
            return Selection::invisible;
        return id == selected ? Selection::selected : Selection::deselected;
    };
    return StructureEntityState::parse(
        domain::nodePointers(buildings), selection, 2, StructureEntityState::BackgroundType::radioButton);
}

QString StructureFilteredSideSheetState::toString() const
{
    return foundation::TextForm(QStringLiteral("StructureFilteredSideSheetState"))
        .field(QStringLiteral("buildings"), buildings)
        .field(QStringLiteral("roomGroupMap"), roomGroupMap)
        .field(QStringLiteral("selectedStructureId"), selectedStructureId)
        .field(QStringLiteral("isGroupsPage"), isGroupsPage)
        .field(QStringLiteral("isFloorPlanVisible"), isFloorPlanVisible)
        .toString();
}

} // namespace app
