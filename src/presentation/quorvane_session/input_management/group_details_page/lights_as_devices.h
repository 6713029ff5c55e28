#pragma once

#include "domain/light_management/logical_device/light.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "foundation/containers/ordered_set.h"

namespace ui {

// The luminaires as the logical devices that moves and identification address, in the same order.
foundation::OrderedSet<domain::LogicalDeviceValue> lightsAsDevices(
    const foundation::OrderedSet<domain::Light>& lights);

} // namespace ui
