#include "application/light_management/device_management/get_unassigned_lights_cubit.h"

#include "application/light_management/utils/update_state/delete_group_finished.h"
#include "application/light_management/utils/update_state/move_lights_to_group_finished.h"
#include "misc/event_listeners.h"

namespace app {
namespace {

using domain::Group;

// A move between two groups leaves the pool of unassigned lights as it was. A failed write may have ended
// half-way, with some lights already moved.
bool canChangeUnassignedLights(const UpdateStatePtr<Group>& event)
{
    if (isExactly<DeleteGroupFinished>(event) || asUpdateFailure(event))
        return true;
    if (isExactly<MoveLightsToGroupFinished>(event))
        return asUpdateFinished(event)->updatedData().size() < 2;
    const UpdateFinished<Group>* finished = asUpdateFinished(event);
    return finished && finished->areAllDataAffected();
}

} // namespace

GetUnassignedLightsCubit::GetUnassignedLightsCubit(std::shared_ptr<domain::GroupRepository> groups,
    std::shared_ptr<domain::LogicalDeviceRepository> devices, std::shared_ptr<foundation::EventBus> bus)
    : GetLightsCubit(std::move(groups), std::move(devices))
{
    foundation::listenToEvent<UpdateState<Group>>(
        listeners(), *bus, [this](const UpdateStatePtr<Group>& event) { return handleGroupUpdate(event); });
}

QCoro::Task<> GetUnassignedLightsCubit::loadUnassignedLights()
{
    return loadLights(std::nullopt);
}

QCoro::Task<> GetUnassignedLightsCubit::handleGroupUpdate(UpdateStatePtr<Group> event)
{
    if (!canChangeUnassignedLights(event))
        co_return;
    auto loading = loadUnassignedLights();
    co_await std::move(loading);
}

} // namespace app
