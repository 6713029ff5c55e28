#include "presentation/utils/provider/read_again_if_failed.h"

namespace ui {

bool readFailed(const app::GetGroupsState& state)
{
    return state.status == app::GetGroupsStatus::error;
}

bool readFailed(const app::GetScenesState& state)
{
    return state.status == app::GetScenesStatus::error;
}

bool readFailed(const app::GetLightsState& state)
{
    return std::holds_alternative<app::GetLightsFailure>(state);
}

bool readFailed(const app::GetPhysicalDevicesState& state)
{
    return std::holds_alternative<app::GetPhysicalDevicesFailure>(state);
}

bool readFailed(const app::GetLogicalDevicesState& state)
{
    return std::holds_alternative<app::GetLogicalDevicesFailure>(state);
}

bool readFailed(const app::GetDeviceInterfaceState& state)
{
    return std::holds_alternative<app::GetDeviceInterfaceFailure>(state);
}

bool readFailed(const app::GetUsersState& state)
{
    return state.is<app::GetUsersState::Failure>();
}

} // namespace ui
