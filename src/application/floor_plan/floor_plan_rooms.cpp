/*
 * Gives the published rooms their text form and a hash that, like the defaulted equality, takes in
 * both the rooms and the focused id.
 */
#include "application/floor_plan/floor_plan_rooms.h"

#include "domain/value_hash.h"
#include "foundation/text/text_form.h"

namespace app {

QString FloorPlanRooms::toString() const
{
    return foundation::TextForm(QStringLiteral("FloorPlanRooms"))
        .field(QStringLiteral("rooms"), rooms)
        .field(QStringLiteral("focusedId"), focusedId)
        .toString();
}

size_t qHash(const FloorPlanRooms& rooms, size_t seed)
{
    return qHashMulti(seed, domain::qHashUnordered(rooms.rooms), rooms.focusedId);
}

} // namespace app
