#include "application/light_management/group_management/group_lights_management_cubit.h"

#include "application/light_management/utils/update_state/move_lights_to_group_finished.h"
#include "application/light_management/utils/update_state/update_failure.h"
#include "domain/light_management/group/group_service.h"

#include <QPointer>

namespace app {

using domain::Group;
using Data = UpdateState<Group>::Data;

GroupLightsManagementCubit::GroupLightsManagementCubit(
    std::shared_ptr<domain::GroupService> service, std::shared_ptr<foundation::EventBus> bus)
    : BusyBlockingMixin(std::move(bus))
    , m_service(std::move(service))
{
}

QCoro::Task<> GroupLightsManagementCubit::moveLightsToGroup(
    std::optional<Group> source, Group target, Group::Devices lights)
{
    if (lights.isEmpty() || isCurrentlyBusy())
        co_return;
    QPointer self(this);
    const auto service = m_service;
    Data affected { target };
    if (source)
        affected.insert(*source);
    publish(std::make_shared<const UpdateInProgress<Group>>(affected));
    CommandEnd<Group> end;
    try {
        auto moving = service->moveDevicesToGroup(target, std::move(lights));
        co_await std::move(moving);
        end.state = std::make_shared<const MoveLightsToGroupFinished>(affected);
    } catch (...) {
        end = CommandEnd<Group>::failed(std::current_exception());
    }
    endCommand(self, end);
}

void GroupLightsManagementCubit::floorPlanUpdatedGroup(const Group& group)
{
    publish(std::make_shared<const MoveLightsToGroupFinished>(Data { group }));
}

} // namespace app
