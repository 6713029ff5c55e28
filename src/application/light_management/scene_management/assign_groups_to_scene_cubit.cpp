/*
 * Writes a new choice of groups into a scene and reports it twice: as this cubit's own state and
 * as scene and group events on the bus. withGroups works out the changed scene before the write
 * starts. The events go out even if the cubit is destroyed during the write, whereas the state is
 * emitted only while it still exists.
 */
#include "application/light_management/scene_management/assign_groups_to_scene_cubit.h"

#include "application/light_management/scene_management/scene_and_group_events.h"
#include "application/light_management/utils/update_state/change_failure.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/light_scene/light_scene_repository.h"

#include <QPointer>

namespace app {
namespace {

using domain::Group;
using domain::LightScene;
using Groups = AssignGroupsToSceneCubit::Groups;

} // namespace

AssignGroupsToSceneCubit::AssignGroupsToSceneCubit(std::shared_ptr<domain::LightSceneRepository> scenes,
    std::shared_ptr<domain::GroupRepository> groups, std::shared_ptr<foundation::EventBus> bus)
    : Cubit(AssignGroupsToSceneState())
    , m_scenes(std::move(scenes))
    , m_groups(std::move(groups))
    , m_bus(std::move(bus))
{
}

QCoro::Task<> AssignGroupsToSceneCubit::setAssignedGroups(LightScene scene, Groups groups)
{
    // After the wait below the members may be gone, so the code there uses only these locals and
    // tests self before it emits.
    QPointer self(this);
    const auto scenes = m_scenes;
    const auto bus = m_bus;
    emit(AssignGroupsToSceneState::Loading {});
    SceneAndGroupEvents::inProgress(*bus, scene, groups);
    std::optional<ChangeFailure> failed;
    try {
        // withGroups reads m_groups, which is fine here because it runs before the coroutine first
        // waits.
        auto updating = scenes->update(withGroups(scene, groups));
        const LightScene stored = co_await std::move(updating);
        // The event carries the scene as the repository returned it, while the Success state below
        // carries the scene as it was passed in.
        SceneAndGroupEvents::finished(*bus, stored, groups);
        if (self)
            emit(AssignGroupsToSceneState::Success { scene, groups });
    } catch (...) {
        failed = ChangeFailure::of(std::current_exception());
    }
    if (!failed)
        co_return;
    SceneAndGroupEvents::failed(*bus, failed->error);
    if (self)
        emit(AssignGroupsToSceneState::Failure { failed->error });
    // Comes last: should it throw, the bus and the state have already been told of the failure.
    failed->rethrowUnexpected();
}

// Compares by id and changes only the difference, so a group in both sets is not touched. With A
// and B in the scene and B and C wanted, C is added, A is removed and B keeps its function.
LightScene AssignGroupsToSceneCubit::withGroups(const LightScene& scene, const Groups& groups) const
{
    foundation::OrderedSet<QString> wantedIds;
    for (const Group& group : groups)
        wantedIds.insert(group.id());
    const foundation::OrderedSet<QString> usedIds = scene.groupIds();
    Groups added;
    for (const Group& group : groups) {
        if (!usedIds.contains(group.id()))
            added.insert(group);
    }
    // Only groups the group list knows can leave; an unknown id stays in the scene.
    Groups removed;
    // Walking the groups that getByIds returns, rather than usedIds, is what leaves ids without a
    // known group alone.
    for (const Group& group : m_groups->getByIds(usedIds)) {
        if (!wantedIds.contains(group.id()))
            removed.insert(group);
    }
    return scene.addGroups(added).removeGroups(removed);
}

} // namespace app
