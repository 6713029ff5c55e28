#pragma once

#include "infrastructure/light_management/light_scene/rest_light_scene_repository.h"
#include "support/controller/aggregated_group_fixture.h"

namespace test {

// The scene repository over the caching clients on a simulated controller with the dimmable group Office
// ("g1", one light, in the scene "s1"), the empty colour group Kitchen ("g2") and the scenes Bright ("s1",
// icon "sun", default) and Evening ("s2", no tags). Every group has its automation.
class SceneFixture : public AggregatedGroupFixture
{
protected:
    SceneFixture();

    // Replaces fields of the group's entry in the group list and of its information record.
    void patchGroup(const QString& groupId, const Json& patch);
    // Replaces the group's own scene memories: scene id -> memory.
    void setGroupMemories(const QString& groupId, const Json& memories);
    // Replaces the scenes of a task module: scene id -> memory.
    void setModuleScenes(const QString& moduleId, const Json& memories);
    void addScene(const QString& id, const QString& name, const Json& tags);
    // Drops every cached record, as a new login would start.
    void forgetCaches();

    template <typename T> static T run(QCoro::Task<T> task)
    {
        auto outcome = runTask(std::move(task));
        outcome.rethrow();
        if constexpr (!std::is_void_v<T>)
            return *outcome.value;
    }

    std::shared_ptr<infra::RestLightSceneRepository> repository
        = std::make_shared<infra::RestLightSceneRepository>(scenes, groups, taskModules, mapping);
    std::shared_ptr<infra::AggregatedGroup> office;
    std::shared_ptr<infra::AggregatedGroup> kitchen;
};

} // namespace test
