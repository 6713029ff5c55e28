#pragma once

#include "application/light_management/device_interfaces_management/get_device_interface_state.h"
#include "application/light_management/device_management/get_lights_state.h"
#include "application/light_management/device_management/get_logical_devices_state.h"
#include "application/light_management/device_management/get_physical_devices_state.h"
#include "application/light_management/group_management/get_groups_state.h"
#include "application/light_management/scene_management/get_scenes_state.h"
#include "application/quorvane_system/user_management/get_users_state.h"
#include "foundation/async/fire_and_forget.h"

#include <functional>
#include <memory>

namespace ui {

// Whether the holder's last read of its list failed.
bool readFailed(const app::GetGroupsState& state);
bool readFailed(const app::GetScenesState& state);
bool readFailed(const app::GetLightsState& state);
bool readFailed(const app::GetPhysicalDevicesState& state);
bool readFailed(const app::GetLogicalDevicesState& state);
bool readFailed(const app::GetDeviceInterfaceState& state);
bool readFailed(const app::GetUsersState& state);

// A page calls this when the user comes back to it: a list whose last read failed is read again with
// `read`. Only then, never from the rendering of the failure, so a read that fails again leaves the list in
// error until the next return instead of trying in a loop.
template <typename Holder, typename Read>
void readAgainIfFailed(const std::shared_ptr<Holder>& holder, Read read, const QString& what)
{
    if (readFailed(holder->state()))
        foundation::fireAndForget(std::invoke(read, *holder), what);
}

} // namespace ui
