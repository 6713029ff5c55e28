#pragma once

#include "application/light_management/utils/update_state/update_state_publisher.h"
#include "application/utils/busy_blocking_mixin.h"
#include "domain/light_management/group/group.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace domain {
class GroupService;
}

namespace app {

// Moves lights into a group, out of whichever group held them; a move is ignored while another runs.
class GroupLightsManagementCubit : public BusyBlockingMixin<UpdateStatePublisher<domain::Group>>
{
public:
    GroupLightsManagementCubit(
        std::shared_ptr<domain::GroupService> service, std::shared_ptr<foundation::EventBus> bus);

    // `source`: the group the lights were chosen in, none for unassigned lights.
    QCoro::Task<> moveLightsToGroup(
        std::optional<domain::Group> source, domain::Group target, domain::Group::Devices lights);
    // The floor plan's details sheet wrote the group's devices itself; readers learn of it here.
    void floorPlanUpdatedGroup(const domain::Group& group);

private:
    std::shared_ptr<domain::GroupService> m_service;
};

} // namespace app
