/*
 * Wraps each light in a logical device value, so that a selection of lights can be passed to calls
 * taking devices.
 */
#include "presentation/quorvane_session/input_management/group_details_page/lights_as_devices.h"

namespace ui {

foundation::OrderedSet<domain::LogicalDeviceValue> lightsAsDevices(
    const foundation::OrderedSet<domain::Light>& lights)
{
    foundation::OrderedSet<domain::LogicalDeviceValue> devices;
    for (const domain::Light& light : lights)
        devices.insert(domain::LogicalDeviceValue(light));
    return devices;
}

} // namespace ui
