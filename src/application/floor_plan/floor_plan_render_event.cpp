/*
 * Supplies the first id, text, equality and hash of a render event. Equality and hash cover the
 * same six fields, among them the earlier selection, so the same tap made with another selection
 * is a different event.
 */
#include "application/floor_plan/floor_plan_render_event.h"

#include "domain/value_hash.h"
#include "foundation/text/text_form.h"
#include "misc/geometric_extensions.h"

namespace app {

QString FloorPlanRenderEvent::id() const
{
    // Dereferencing begin() of an empty set would be invalid, hence the check; isSelected() then
    // looks up the empty string.
    return ids.isEmpty() ? QString() : *ids.begin();
}

QString FloorPlanRenderEvent::toString() const
{
    return foundation::TextForm(QStringLiteral("FloorPlanRenderEvent"))
        .field(QStringLiteral("structureType"), structureType)
        .field(QStringLiteral("ids"), ids)
        .field(QStringLiteral("selectedIds"), selectedIds)
        .field(QStringLiteral("origin"), foundation::pointText(origin))
        .field(QStringLiteral("isLongPress"), isLongPress)
        .field(QStringLiteral("gesture"), gesture)
        .toString();
}

bool operator==(const FloorPlanRenderEvent& a, const FloorPlanRenderEvent& b)
{
    return a.structureType == b.structureType && a.ids == b.ids && a.selectedIds == b.selectedIds
        && foundation::samePoint(a.origin, b.origin) && a.isLongPress == b.isLongPress
        && a.gesture == b.gesture;
}

size_t qHash(const FloorPlanRenderEvent& event, size_t seed)
{
    // Both id sets are hashed without regard to order, and the origin enters as its two
    // coordinates.
    return qHashMulti(seed, static_cast<int>(event.structureType), domain::qHashUnordered(event.ids),
        domain::qHashUnordered(event.selectedIds), event.origin.x(), event.origin.y(), event.isLongPress,
        static_cast<int>(event.gesture));
}

} // namespace app
