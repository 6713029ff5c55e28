#pragma once

#include "domain/light_management/group/group.h"
#include "domain/light_management/logical_device/light_type.h"
#include "foundation/containers/ordered_set.h"

#include <QString>

#include <optional>

namespace app {

// One logical device at a floor-plan position with the groups that hold it (for a sensor: the groups that
// hold any logical device of the same physical sensor).
struct FloorPlanDevice
{
    QString id;
    foundation::OrderedSet<domain::Group> groups;
    // Only lights have one.
    std::optional<domain::LightType> lightType;

    QString toString() const;

    friend bool operator==(const FloorPlanDevice&, const FloorPlanDevice&) = default;
};

size_t qHash(const FloorPlanDevice& device, size_t seed = 0);

} // namespace app
