#pragma once

#include "application/light_management/scene_management/scene_configuration.h"
#include "application/light_management/scene_management/scene_configuration_state.h"
#include "domain/light_management/light_function/presence_detection.h"
#include "foundation/events/event_bus.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace domain {
class GroupAdapter;
class LightSceneRepository;
} // namespace domain

namespace app {

// Tells the configuration screen which parts its groups cannot take, and saves the screen's model: the
// changed parts become light functions of the chosen groups, the scene is written, and the change is
// announced on the bus for the scene and group lists. Made per visit of a scene's details.
class SceneConfigurationCubit : public foundation::Cubit<SceneConfigurationState>
{
public:
    SceneConfigurationCubit(std::shared_ptr<domain::LightSceneRepository> scenes,
        std::shared_ptr<domain::GroupAdapter> groupAdapter, std::shared_ptr<foundation::EventBus> bus);

    // The model of the screen's current build; the operations below need one.
    void setSceneConfiguration(std::shared_ptr<SceneConfiguration> configuration);
    const std::shared_ptr<SceneConfiguration>& sceneConfiguration() const { return m_configuration; }

    void checkIfAutomaticBrightnessIsPossible();
    void checkIfColorTempIsPossible();
    void checkIfPresenceDetectionIsPossible();
    // Writes the changed parts; the model shows no pending change once the write succeeded.
    QCoro::Task<> updateScene();

private:
    using Groups = SceneConfiguration::Groups;

    // The scene with the model's changed parts applied to every chosen group.
    domain::LightScene sceneToStore(const SceneConfiguration& configuration);

    std::shared_ptr<domain::LightSceneRepository> m_scenes;
    std::shared_ptr<domain::GroupAdapter> m_groupAdapter;
    std::shared_ptr<foundation::EventBus> m_bus;
    std::shared_ptr<SceneConfiguration> m_configuration;
    std::optional<domain::PresenceDetection> m_presenceDetection;
    bool m_nominalValueRefreshPending = false;
};

} // namespace app
