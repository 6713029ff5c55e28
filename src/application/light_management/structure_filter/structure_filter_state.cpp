#include "application/light_management/structure_filter/structure_filter_state.h"

#include "foundation/text/text_form.h"

namespace app {

QString StructureFilterState::toString() const
{
    return foundation::TextForm(QStringLiteral("StructureFilterState"))
        .field(QStringLiteral("filterActive"), filterActive)
        .field(QStringLiteral("selectedStructureId"), selectedStructureId)
        .field(QStringLiteral("rooms"), rooms)
        .field(QStringLiteral("filteredGroups"), filteredGroups)
        .field(QStringLiteral("filteredScenes"), filteredScenes)
        .field(QStringLiteral("filteredDeviceIds"), filteredDeviceIds)
        .field(QStringLiteral("filteredLogicalLightIds"), filteredLogicalLightIds)
        .field(QStringLiteral("isFloorPlanVisible"), isFloorPlanVisible)
        .field(QStringLiteral("structureHasGeometry"), structureHasGeometry)
        .field(QStringLiteral("isShowingInitialFloorPlanAfterConnect"), isShowingInitialFloorPlanAfterConnect)
        .toString();
}

} // namespace app
