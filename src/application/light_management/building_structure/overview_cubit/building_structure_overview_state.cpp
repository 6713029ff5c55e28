#include "application/light_management/building_structure/overview_cubit/building_structure_overview_state.h"

#include "foundation/text/text_form.h"

namespace app {

foundation::OrderedSet<domain::Group> BuildingStructureOverviewState::getGroups(const QString& roomId) const
{
    return roomGroupMap.value(roomId).value_or(foundation::OrderedSet<domain::Group> {});
}

QString BuildingStructureOverviewState::toString() const
{
    return foundation::TextForm(QStringLiteral("BuildingStructureOverviewState"))
        .field(QStringLiteral("buildings"), buildings)
        .field(QStringLiteral("roomGroupMap"), roomGroupMap)
        .field(QStringLiteral("addingNewEntity"), addingNewEntity)
        .toString();
}

} // namespace app
