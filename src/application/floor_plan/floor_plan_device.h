#pragma once

#include "domain/light_management/group/group.h"
#include "domain/light_management/logical_device/light_type.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/containers/shared_value.h"

#include <QString>

#include <optional>

namespace app {

// One logical device at a floor-plan position with the groups that hold it (for a sensor: the groups that
// hold any logical device of the same physical sensor). The groups are shared: every state of the plan copies
// each position of the floor, and a copy of the groups cost milliseconds per floor.
struct FloorPlanDevice
{
    using Groups = foundation::OrderedSet<domain::Group>;

    QString id;
    foundation::SharedValue<Groups> groups = Groups {};
    // Only lights have one.
    std::optional<domain::LightType> lightType;

    QString toString() const;

    friend bool operator==(const FloorPlanDevice&, const FloorPlanDevice&) = default;
};

size_t qHash(const FloorPlanDevice& device, size_t seed = 0);

} // namespace app
