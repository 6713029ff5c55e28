/*
 * Maps a physical device to a marker by a chain of checks that ends at the first answer: no
 * device, virtual light, sensor or switch, and last the logical light behind a luminaire. Only
 * that last step needs the index, and a gap on the way there ends in unknown.
 */
#include "presentation/utils/om_widgets/tiles/device_tile_type.h"

#include "domain/light_management/logical_device/light.h"
#include "domain/light_management/physical_device/virtual_light.h"

namespace ui {

namespace {

DeviceTileType ofLightType(domain::LightType type)
{
    switch (type) {
    case domain::LightType::onOffLight:
        return DeviceTileType::onofflight;
    case domain::LightType::dimmableLight:
        return DeviceTileType::dimmablelight;
    case domain::LightType::tunableWhiteLight:
        return DeviceTileType::activelight;
    case domain::LightType::emergencyLight:
        return DeviceTileType::emergencylight;
    case domain::LightType::unknownLight:
        break;
    }
    return DeviceTileType::unknown;
}

} // namespace

DeviceTileType deviceTileTypeOf(const std::optional<foundation::SharedValue<domain::PhysicalDevice>>& device,
    const std::optional<domain::LogicalDeviceIndex>& logicalLights)
{
    if (!device)
        return DeviceTileType::unknown;
    // Tested before the device type, so a virtual light gets its marker without a look at its
    // logical lights.
    if (device->is<domain::VirtualLight>())
        return DeviceTileType::activelight;
    switch ((*device)->deviceType()) {
    case domain::DeviceType::basicSensor:
        return DeviceTileType::sensor;
    case domain::DeviceType::basicSwitch:
        return DeviceTileType::sw;
    case domain::DeviceType::light:
        break;
    }
    // A missing index, no match for the ids or a match that is not a Light leaves `light` null,
    // which gives unknown.
    const std::optional<domain::LogicalDeviceValue> logical
        = logicalLights ? logicalLights->firstOf((*device)->logicalDeviceIds()) : std::nullopt;
    const auto* light = logical ? logical->as<domain::Light>() : nullptr;
    return light ? ofLightType(light->lightType()) : DeviceTileType::unknown;
}

} // namespace ui
