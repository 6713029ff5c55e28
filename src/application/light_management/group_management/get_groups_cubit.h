#pragma once

#include "application/light_management/group_management/get_groups_state.h"
#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "domain/light_management/building_structure/building_structures/device_position.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "foundation/async/async_mutex.h"
#include "foundation/events/event_bus.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace domain {
class BuildingRepository;
class GroupRepository;
} // namespace domain

namespace app {

// All groups of the controller, one row each with a busy mark, sorted by name. Loaded on demand; then
// group and scene changes on the bus keep it current: rows turn busy when a change starts and are read
// again when it ends. Re-reads after finished and failed changes run one at a time, in arrival order.
class GetGroupsCubit : public BlocListenersMixin<foundation::Cubit<GetGroupsState>>
{
public:
    GetGroupsCubit(std::shared_ptr<domain::GroupRepository> groups,
        std::shared_ptr<domain::BuildingRepository> buildings, std::shared_ptr<foundation::EventBus> bus);

    // The names first when nothing was loaded or the last load failed, then every group.
    QCoro::Task<> getAllGroups();
    bool isLoading() const;
    // The groups that hold any device of that position.
    QCoro::Task<foundation::OrderedSet<domain::Group>> getGroupsOfDevicePosition(QString devicePositionId);
    std::optional<domain::DevicePosition> getDevicePosition(const QString& id) const;

private:
    using GroupSet = foundation::OrderedSet<domain::Group>;
    using Ids = foundation::OrderedSet<QString>;

    void handleGroupUpdateInProgress(const std::shared_ptr<const UpdateInProgress<domain::Group>>& event);
    QCoro::Task<> handleGroupUpdateFinished(std::shared_ptr<const UpdateFinished<domain::Group>> event);
    QCoro::Task<> handleGroupUpdateFailure();
    void handleSceneUpdateInProgress(
        const std::shared_ptr<const UpdateInProgress<domain::LightScene>>& event);
    QCoro::Task<> handleSceneUpdateFinished(std::shared_ptr<const UpdateFinished<domain::LightScene>> event);

    // The rows of the given groups (by id) leave; rows without a group stay.
    void removeAffectedGroupsFromGroupStates(const GroupSet& groups);
    void replaceGroupStatesWithUpdatingGroupStates(const GroupSet& groups);
    QCoro::Task<> updateGroupStatesFromRepository(Ids ids);
    QCoro::Task<> updateAllGroupStatesFromRepository();
    // Under the mutex: every group when `ids` is none, else those ids and, with `thenStillBusy`, the groups
    // still marked busy afterwards; then the list or the error.
    QCoro::Task<> rereadUnderLock(std::optional<Ids> ids, bool thenStillBusy);
    Ids loadingGroupIds() const;
    void publishGroupStates();
    void publishOutcome(std::optional<domain::DomainError> failed);

    std::shared_ptr<domain::GroupRepository> m_groups;
    std::shared_ptr<domain::BuildingRepository> m_buildings;
    QList<GroupState> m_groupStates;
    foundation::AsyncMutex m_mutex;
};

} // namespace app
