#pragma once

#include "application/light_management/scene_management/scene_icon.h"
#include "application/light_management/utils/update_state/update_state_publisher.h"
#include "application/utils/busy_blocking_mixin.h"
#include "domain/light_management/light_scene/light_scene.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>
#include <optional>

namespace domain {
class LightSceneAdapter;
class LightSceneCreateService;
class LightSceneRepository;
} // namespace domain

namespace app {

// Creates, renames, deletes and triggers scenes, changes their icons and chooses the controller's default
// scenes. A command given while another runs is dropped. Writes that the controller takes a moment to
// apply are followed by a settle pause before the change is reported finished.
class SceneManagementCubit : public BusyBlockingMixin<UpdateStatePublisher<domain::LightScene>>
{
public:
    using Scenes = foundation::OrderedSet<domain::LightScene>;

    SceneManagementCubit(std::shared_ptr<domain::LightSceneAdapter> adapter,
        std::shared_ptr<domain::LightSceneCreateService> creation,
        std::shared_ptr<domain::LightSceneRepository> scenes, std::shared_ptr<foundation::EventBus> bus);

    // With a template, the new scene takes over the template's groups and functions.
    QCoro::Task<> createScene(
        QString name, SceneIcon icon, std::optional<domain::LightScene> sceneTemplate = std::nullopt);
    QCoro::Task<> renameScene(domain::LightScene scene, QString name);
    // One after another in list order; a failure leaves the scenes deleted so far deleted.
    QCoro::Task<> deleteScenes(QList<domain::LightScene> scenes);
    QCoro::Task<> changeSceneIcon(domain::LightScene scene, SceneIcon icon);
    // The first set becomes default, then the second stops being so.
    QCoro::Task<> setAsDefault(Scenes makeDefault, Scenes makeNonDefault);
    // One after another; each call waits until what its scene changed can be read again.
    QCoro::Task<> triggerScenes(Scenes scenes);

private:
    // Publishes the change as running; false when another change runs and this one is dropped.
    bool begin(Scenes affected);
    // Writes the scene and reports it finished, after the settle pause when `settle` is set.
    QCoro::Task<> store(domain::LightScene changed, bool settle);

    std::shared_ptr<domain::LightSceneAdapter> m_adapter;
    std::shared_ptr<domain::LightSceneCreateService> m_creation;
    std::shared_ptr<domain::LightSceneRepository> m_scenes;
};

} // namespace app
