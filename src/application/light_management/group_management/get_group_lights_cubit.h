#pragma once

#include "application/light_management/device_management/get_lights_cubit.h"
#include "application/light_management/utils/update_state/update_state.h"
#include "domain/light_management/group/group.h"
#include "foundation/events/event_bus.h"

#include <optional>

namespace app {

// The lights of the group whose details page is open. Once a group is chosen, a change of groups starting
// shows loading, and every change that ends (finished or failed) reloads the lights, so the list never
// stays in loading.
class GetGroupLightsCubit : public GetLightsCubit
{
public:
    GetGroupLightsCubit(std::shared_ptr<domain::GroupRepository> groups,
        std::shared_ptr<domain::LogicalDeviceRepository> devices, std::shared_ptr<foundation::EventBus> bus);

    QCoro::Task<> loadGroupLights(QString groupId);
    // Reloads the chosen group's lights; nothing before a group was chosen.
    QCoro::Task<> updateGroupLights();

    const std::optional<QString>& groupId() const { return m_groupId; }

private:
    QCoro::Task<> handleGroupUpdate(UpdateStatePtr<domain::Group> event);

    std::optional<QString> m_groupId;
};

} // namespace app
