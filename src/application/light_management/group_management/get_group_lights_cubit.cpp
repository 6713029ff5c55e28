#include "application/light_management/group_management/get_group_lights_cubit.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "misc/event_listeners.h"

namespace app {

using domain::Group;

GetGroupLightsCubit::GetGroupLightsCubit(std::shared_ptr<domain::GroupRepository> groups,
    std::shared_ptr<domain::LogicalDeviceRepository> devices, std::shared_ptr<foundation::EventBus> bus)
    : GetLightsCubit(std::move(groups), std::move(devices))
{
    foundation::listenToEvent<UpdateState<Group>>(
        listeners(), *bus, [this](const UpdateStatePtr<Group>& event) { return handleGroupUpdate(event); });
}

QCoro::Task<> GetGroupLightsCubit::loadGroupLights(QString groupId)
{
    m_groupId = std::move(groupId);
    auto updating = updateGroupLights();
    co_await std::move(updating);
}

QCoro::Task<> GetGroupLightsCubit::updateGroupLights()
{
    if (!m_groupId)
        co_return;
    auto loading = loadLights(m_groupId);
    co_await std::move(loading);
}

QCoro::Task<> GetGroupLightsCubit::handleGroupUpdate(UpdateStatePtr<Group> event)
{
    if (!m_groupId)
        co_return;
    if (isUpdateInProgress(event))
        emit(GetLightsLoading {});
    if (!asUpdateFinished(event) && !asUpdateFailure(event))
        co_return;
    auto updating = updateGroupLights();
    co_await std::move(updating);
}

} // namespace app
