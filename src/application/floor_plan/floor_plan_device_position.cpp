/*
 * Supplies the text, equality and hash of a device position. Equality and hash cover the same
 * seven fields, the glyph flags included, so a position whose flags change is a different value to
 * a set.
 */
#include "application/floor_plan/floor_plan_device_position.h"

#include "domain/value_hash.h"
#include "foundation/text/text_form.h"
#include "misc/geometric_extensions.h"

namespace app {

QString FloorPlanDevicePosition::toString() const
{
    return foundation::TextForm(QStringLiteral("FloorPlanDevicePosition"))
        .field(QStringLiteral("id"), id)
        .field(QStringLiteral("plannedType"), plannedType)
        .field(QStringLiteral("position"), foundation::pointText(position))
        .field(QStringLiteral("devices"), devices)
        .field(QStringLiteral("isSelectable"), isSelectable)
        .field(QStringLiteral("opacity"), opacity)
        .field(QStringLiteral("isFilled"), isFilled)
        .toString();
}

bool operator==(const FloorPlanDevicePosition& a, const FloorPlanDevicePosition& b)
{
    // A field added to the struct has to be added here and in qHash() together, or a change in it
    // would go unnoticed.
    return a.id == b.id && a.plannedType == b.plannedType && foundation::samePoint(a.position, b.position)
        && a.devices == b.devices && a.isSelectable == b.isSelectable && a.opacity == b.opacity
        && a.isFilled == b.isFilled;
}

size_t qHash(const FloorPlanDevicePosition& position, size_t seed)
{
    // The devices are combined without regard to order, so their sequence does not affect the
    // hash.
    return qHashMulti(seed, position.id, static_cast<int>(position.plannedType), position.position.x(),
        position.position.y(), domain::qHashUnordered(position.devices), position.isSelectable,
        static_cast<int>(position.opacity), position.isFilled);
}

} // namespace app
