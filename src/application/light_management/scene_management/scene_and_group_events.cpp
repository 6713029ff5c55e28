/*
 * Announces a change to one scene and its groups as pairs of update events on the bus. A command
 * calls inProgress first and then either finished or failed, so that listeners which marked
 * something busy learn how it ended.
 */
#include "application/light_management/scene_management/scene_and_group_events.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"

namespace app {
namespace {

using domain::Group;
using domain::LightScene;

// Wraps the scene in a set of one, since the scene events carry sets.
foundation::OrderedSet<LightScene> only(const LightScene& scene)
{
    foundation::OrderedSet<LightScene> scenes;
    scenes.insert(scene);
    return scenes;
}

} // namespace

void SceneAndGroupEvents::inProgress(foundation::EventBus& bus, const LightScene& scene, const Groups& groups)
{
    bus.fire(std::make_shared<const UpdateInProgress<LightScene>>(only(scene)));
    bus.fire(std::make_shared<const UpdateInProgress<Group>>(groups));
}

void SceneAndGroupEvents::finished(foundation::EventBus& bus, const LightScene& stored, const Groups& groups)
{
    // The scene is the stored one, so listeners get the values after the write.
    bus.fire(std::make_shared<const UpdateFinished<LightScene>>(only(stored)));
    bus.fire(std::make_shared<const UpdateFinished<Group>>(groups));
}

void SceneAndGroupEvents::failed(foundation::EventBus& bus, domain::DomainError error)
{
    // Failure events carry the error alone, so a listener cannot see which scene or groups were
    // meant; GetScenesCubit reads all scenes again.
    bus.fire(std::make_shared<const UpdateFailure<LightScene>>(error));
    bus.fire(std::make_shared<const UpdateFailure<Group>>(error));
}

} // namespace app
