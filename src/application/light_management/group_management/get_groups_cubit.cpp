#include "application/light_management/group_management/get_groups_cubit.h"

#include "application/light_management/utils/update_state/delete_light_scene_finished.h"
#include "application/utils/read_failure.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/group/group_repository.h"
#include "misc/event_listeners.h"

#include <QPointer>

#include <algorithm>

namespace app {
namespace {

using domain::Group;
using domain::LightScene;
using GroupSet = foundation::OrderedSet<Group>;
using Ids = foundation::OrderedSet<QString>;

GroupState rowOf(const Group& group, bool isUpdating)
{
    return GroupState { group.name(), group, isUpdating };
}

Ids idsOf(const GroupSet& groups)
{
    Ids ids;
    for (const Group& group : groups)
        ids.insert(group.id());
    return ids;
}

// The groups for which any of the scenes holds light functions.
Ids groupIdsOf(const foundation::OrderedSet<LightScene>& scenes)
{
    Ids ids;
    for (const LightScene& scene : scenes) {
        for (const QString& id : scene.groupIds())
            ids.insert(id);
    }
    return ids;
}

// Awaited once per device, so no loop body of a coroutine holds a result across its suspension.
QCoro::Task<> addGroupsOfDevice(
    std::shared_ptr<domain::GroupRepository> groups, QString deviceId, std::shared_ptr<GroupSet> into)
{
    auto finding = groups->findByDeviceId(deviceId);
    const GroupSet found = co_await std::move(finding);
    for (const Group& group : found)
        into->insert(group);
}

} // namespace

GetGroupsCubit::GetGroupsCubit(std::shared_ptr<domain::GroupRepository> groups,
    std::shared_ptr<domain::BuildingRepository> buildings, std::shared_ptr<foundation::EventBus> bus)
    : BlocListenersMixin(GetGroupsState {})
    , m_groups(std::move(groups))
    , m_buildings(std::move(buildings))
{
    foundation::listenToEvent<UpdateInProgress<Group>>(
        listeners(), *bus, [this](const std::shared_ptr<const UpdateInProgress<Group>>& event) {
            handleGroupUpdateInProgress(event);
        });
    foundation::listenToEvent<UpdateFinished<Group>>(
        listeners(), *bus, [this](const std::shared_ptr<const UpdateFinished<Group>>& event) {
            return handleGroupUpdateFinished(event);
        });
    foundation::listenToEvent<UpdateFailure<Group>>(listeners(), *bus,
        [this](const std::shared_ptr<const UpdateFailure<Group>>&) { return handleGroupUpdateFailure(); });
    foundation::listenToEvent<UpdateInProgress<LightScene>>(
        listeners(), *bus, [this](const std::shared_ptr<const UpdateInProgress<LightScene>>& event) {
            handleSceneUpdateInProgress(event);
        });
    foundation::listenToEvent<UpdateFinished<LightScene>>(
        listeners(), *bus, [this](const std::shared_ptr<const UpdateFinished<LightScene>>& event) {
            return handleSceneUpdateFinished(event);
        });
}

QCoro::Task<> GetGroupsCubit::getAllGroups()
{
    QPointer self(this);
    const auto groups = m_groups;
    std::optional<domain::DomainError> failed;
    try {
        if (state().status == GetGroupsStatus::initial || state().status == GetGroupsStatus::error) {
            emit(GetGroupsState { GetGroupsStatus::loadingNames });
            auto reading = groups->fetchGroupNames();
            const QStringList names = co_await std::move(reading);
            if (!self)
                co_return;
            QList<GroupState> rows;
            for (const QString& name : names)
                rows.append(
                    GroupState { domain::GroupName::withoutValidation(name.trimmed()), std::nullopt, false });
            m_groupStates = rows;
            publishGroupStates();
        }
        auto readingAll = updateAllGroupStatesFromRepository();
        co_await std::move(readingAll);
    } catch (...) {
        failed = readFailureOf(std::current_exception());
    }
    if (self)
        publishOutcome(failed);
}

bool GetGroupsCubit::isLoading() const
{
    return state().status == GetGroupsStatus::initial || state().status == GetGroupsStatus::loadingNames;
}

QCoro::Task<GroupSet> GetGroupsCubit::getGroupsOfDevicePosition(QString devicePositionId)
{
    const auto found = std::make_shared<GroupSet>();
    const std::optional<domain::DevicePosition> position
        = m_buildings->getDevicePositionById(devicePositionId);
    if (!position)
        co_return *found;
    const auto groups = m_groups;
    for (const QString& deviceId : position->deviceIds()) {
        auto adding = addGroupsOfDevice(groups, deviceId, found);
        co_await std::move(adding);
    }
    co_return *found;
}

std::optional<domain::DevicePosition> GetGroupsCubit::getDevicePosition(const QString& id) const
{
    return m_buildings->getDevicePositionById(id);
}

void GetGroupsCubit::handleGroupUpdateInProgress(const std::shared_ptr<const UpdateInProgress<Group>>& event)
{
    replaceGroupStatesWithUpdatingGroupStates(
        event->areAllDataAffected() ? m_groups->state() : event->updatingData());
    publishGroupStates();
}

QCoro::Task<> GetGroupsCubit::handleGroupUpdateFinished(std::shared_ptr<const UpdateFinished<Group>> event)
{
    std::optional<Ids> ids;
    if (!event->areAllDataAffected())
        ids = idsOf(event->updatedData());
    // Also clears busy marks whose change never reported its end here.
    auto rereading = rereadUnderLock(std::move(ids), true);
    co_await std::move(rereading);
}

QCoro::Task<> GetGroupsCubit::handleGroupUpdateFailure()
{
    QPointer self(this);
    auto locking = m_mutex.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (!self)
        co_return;
    auto loading = getAllGroups();
    co_await std::move(loading);
}

void GetGroupsCubit::handleSceneUpdateInProgress(
    const std::shared_ptr<const UpdateInProgress<LightScene>>& event)
{
    const Ids ids = groupIdsOf(event->updatingData());
    GroupSet affected;
    for (const Group& group : state().availableGroups()) {
        if (ids.contains(group.id()))
            affected.insert(group);
    }
    replaceGroupStatesWithUpdatingGroupStates(affected);
    publishGroupStates();
}

QCoro::Task<> GetGroupsCubit::handleSceneUpdateFinished(
    std::shared_ptr<const UpdateFinished<LightScene>> event)
{
    // A deleted scene is gone: the groups its deletion marked busy are the ones to read again.
    const bool deleted = typeid(*event) == typeid(DeleteLightSceneFinished);
    std::optional<Ids> ids = Ids();
    if (!deleted)
        ids = groupIdsOf(event->updatedData());
    auto rereading = rereadUnderLock(std::move(ids), deleted);
    co_await std::move(rereading);
}

QCoro::Task<> GetGroupsCubit::rereadUnderLock(std::optional<Ids> ids, bool thenStillBusy)
{
    QPointer self(this);
    auto locking = m_mutex.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (!self)
        co_return;
    std::optional<domain::DomainError> failed;
    try {
        if (!ids) {
            auto readingAll = updateAllGroupStatesFromRepository();
            co_await std::move(readingAll);
        } else {
            auto reading = updateGroupStatesFromRepository(std::move(*ids));
            co_await std::move(reading);
            if (thenStillBusy && self && !loadingGroupIds().isEmpty()) {
                auto readingBusy = updateGroupStatesFromRepository(loadingGroupIds());
                co_await std::move(readingBusy);
            }
        }
    } catch (...) {
        failed = readFailureOf(std::current_exception());
    }
    if (self)
        publishOutcome(failed);
}

void GetGroupsCubit::removeAffectedGroupsFromGroupStates(const GroupSet& groups)
{
    const Ids ids = idsOf(groups);
    QList<GroupState> kept;
    for (const GroupState& row : m_groupStates) {
        if (!row.group || !ids.contains(row.group->id()))
            kept.append(row);
    }
    m_groupStates = kept;
}

void GetGroupsCubit::replaceGroupStatesWithUpdatingGroupStates(const GroupSet& groups)
{
    removeAffectedGroupsFromGroupStates(groups);
    for (const Group& group : groups)
        m_groupStates.append(rowOf(group, true));
}

QCoro::Task<> GetGroupsCubit::updateGroupStatesFromRepository(Ids ids)
{
    if (ids.isEmpty())
        co_return;
    QPointer self(this);
    const auto groups = m_groups;
    auto reading = groups->findByIds(std::move(ids));
    const GroupSet found = co_await std::move(reading);
    if (!self)
        co_return;
    removeAffectedGroupsFromGroupStates(found);
    for (const Group& group : found)
        m_groupStates.append(rowOf(group, false));
}

QCoro::Task<> GetGroupsCubit::updateAllGroupStatesFromRepository()
{
    QPointer self(this);
    const auto groups = m_groups;
    auto reading = groups->findAll();
    const GroupSet all = co_await std::move(reading);
    if (!self)
        co_return;
    QList<GroupState> rows;
    for (const Group& group : all)
        rows.append(rowOf(group, false));
    m_groupStates = rows;
}

Ids GetGroupsCubit::loadingGroupIds() const
{
    Ids ids;
    for (const GroupState& row : m_groupStates) {
        if (row.isUpdating && row.group)
            ids.insert(row.group->id());
    }
    return ids;
}

void GetGroupsCubit::publishGroupStates()
{
    std::ranges::stable_sort(
        m_groupStates, [](const GroupState& a, const GroupState& b) { return a.compareTo(b) < 0; });
    emit(GetGroupsState { GetGroupsStatus::groupStatesAvailable, m_groupStates });
}

void GetGroupsCubit::publishOutcome(std::optional<domain::DomainError> failed)
{
    if (failed)
        emit(GetGroupsState { GetGroupsStatus::error, {}, failed });
    else
        publishGroupStates();
}

} // namespace app
