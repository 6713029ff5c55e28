/*
 * Looks up the groups of a room and writes the state as text; both read the shared `roomGroupMap`
 * without copying its groups.
 */
#include "application/light_management/building_structure/overview_cubit/building_structure_overview_state.h"

#include "foundation/text/text_form.h"

namespace app {

const foundation::OrderedSet<domain::Group>& BuildingStructureOverviewState::getGroups(
    const QString& roomId) const
{
    // Static because the method returns a reference, which must stay valid after the call for a
    // room that has no entry.
    static const foundation::OrderedSet<domain::Group> none;
    const auto* groups = roomGroupMap->find(roomId);
    return groups ? **groups : none;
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
