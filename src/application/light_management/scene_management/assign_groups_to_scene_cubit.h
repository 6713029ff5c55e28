#pragma once

#include "application/light_management/scene_management/assign_groups_to_scene_state.h"
#include "foundation/events/event_bus.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class GroupRepository;
class LightSceneRepository;
} // namespace domain

namespace app {

// Sets which groups a scene contains and tells the scene and group lists on the bus. Calls are not
// guarded: a second one runs alongside the first.
class AssignGroupsToSceneCubit : public foundation::Cubit<AssignGroupsToSceneState>
{
public:
    using Groups = foundation::OrderedSet<domain::Group>;

    AssignGroupsToSceneCubit(std::shared_ptr<domain::LightSceneRepository> scenes,
        std::shared_ptr<domain::GroupRepository> groups, std::shared_ptr<foundation::EventBus> bus);

    // Afterwards the scene holds exactly these groups: added ones start from their current light values,
    // the others keep their functions. Groups the group list does not know stay in the scene.
    QCoro::Task<> setAssignedGroups(domain::LightScene scene, Groups groups);

private:
    domain::LightScene withGroups(const domain::LightScene& scene, const Groups& groups) const;

    std::shared_ptr<domain::LightSceneRepository> m_scenes;
    std::shared_ptr<domain::GroupRepository> m_groups;
    std::shared_ptr<foundation::EventBus> m_bus;
};

} // namespace app
