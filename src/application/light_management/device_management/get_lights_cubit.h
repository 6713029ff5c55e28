#pragma once

#include "application/light_management/device_management/get_lights_state.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace domain {
class GroupRepository;
class LogicalDeviceRepository;
} // namespace domain

namespace app {

// The lights of one group, or the lights in no group, split by light type. The base of the holders that
// keep such a list current.
class GetLightsCubit : public BlocListenersMixin<foundation::Cubit<GetLightsState>>
{
public:
    GetLightsCubit(std::shared_ptr<domain::GroupRepository> groups,
        std::shared_ptr<domain::LogicalDeviceRepository> devices);

    // None: the lights in no group, read from the controller. A group id: that group's lights from what
    // the repositories hold, nothing when the group is not held.
    QCoro::Task<> loadLights(std::optional<QString> groupId);

private:
    std::shared_ptr<domain::GroupRepository> m_groups;
    std::shared_ptr<domain::LogicalDeviceRepository> m_devices;
};

} // namespace app
