#pragma once

#include "application/light_management/device_management/get_lights_cubit.h"
#include "application/light_management/utils/update_state/update_state.h"
#include "domain/light_management/group/group.h"
#include "foundation/events/event_bus.h"

namespace app {

// The lights in no group; reloaded when a change of groups can have changed that pool: a deletion of
// groups, lights moved out of or into the pool, any change of all groups.
class GetUnassignedLightsCubit : public GetLightsCubit
{
public:
    GetUnassignedLightsCubit(std::shared_ptr<domain::GroupRepository> groups,
        std::shared_ptr<domain::LogicalDeviceRepository> devices, std::shared_ptr<foundation::EventBus> bus);

    QCoro::Task<> loadUnassignedLights();

private:
    QCoro::Task<> handleGroupUpdate(UpdateStatePtr<domain::Group> event);
};

} // namespace app
