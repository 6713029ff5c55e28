#pragma once

#include "domain/light_management/logical_device/logical_device_index.h"
#include "domain/light_management/physical_device/physical_device.h"

#include <optional>

namespace ui {

// The kind of marker a device tile shows.
enum class DeviceTileType { sensor, sw, onofflight, dimmablelight, activelight, emergencylight, unknown };

// The marker of a device: its kind, for a luminaire the kind of its first logical light among
// `logicalLights`; unknown when that cannot be told.
DeviceTileType deviceTileTypeOf(const std::optional<foundation::SharedValue<domain::PhysicalDevice>>& device,
    const std::optional<domain::LogicalDeviceIndex>& logicalLights);

} // namespace ui
