/*
 * Gives a device its text and its hash, both of which read the shared groups by content.
 */
#include "application/floor_plan/floor_plan_device.h"

#include "domain/value_hash.h"
#include "foundation/text/text_form.h"

namespace app {

QString FloorPlanDevice::toString() const
{
    return foundation::TextForm(QStringLiteral("FloorPlanDevice"))
        .field(QStringLiteral("id"), id)
        .field(QStringLiteral("groups"), *groups)
        .field(QStringLiteral("lightType"), lightType)
        .toString();
}

size_t qHash(const FloorPlanDevice& device, size_t seed)
{
    // The groups are hashed without regard to their order, and -1 takes the place of a missing
    // light type.
    return qHashMulti(seed, device.id, domain::qHashUnordered(*device.groups),
        device.lightType ? static_cast<int>(*device.lightType) : -1);
}

} // namespace app
