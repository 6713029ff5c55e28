#include "application/light_management/scene_management/scene_configuration_cubit.h"

#include "application/light_management/scene_management/scene_and_group_events.h"
#include "application/light_management/utils/update_state/change_failure.h"
#include "domain/light_management/group/group_adapter.h"
#include "domain/light_management/light_scene/light_scene_repository.h"
#include "foundation/async/time_source.h"

#include <QPointer>

#include <chrono>
#include <stdexcept>

namespace app {
namespace {

using domain::DeviceFeature;
using domain::Group;
using domain::LightScene;
using Groups = SceneConfiguration::Groups;

// The controller's own shut-off delay of automatic brightness, in seconds; the screens do not edit it.
constexpr int automaticShutOffDelay = 300;
constexpr int secondsInMinute = 60;
// What the controller needs after the write before readers see its outcome.
constexpr std::chrono::milliseconds settleTime { 300 };

LightScene withFunctionsForAll(LightScene scene, const Groups& groups, const LightScene::Functions& functions)
{
    for (const Group& group : groups)
        scene = scene.addOrUpdateScenario(group, functions);
    return scene;
}

// With automatic brightness, what a light sensor of the chosen groups measures now becomes the set point of
// every automatic brightness of the scene.
QCoro::Task<LightScene> withMeasuredNominalValue(
    std::shared_ptr<domain::GroupAdapter> adapter, LightScene scene, Groups groups)
{
    const auto sensing = std::find_if(groups.begin(), groups.end(), [](const Group& group) {
        return group.supportedFeatures().supports(DeviceFeature::lightSensing)
            && group.supportedFeatures().supports(DeviceFeature::dimmable);
    });
    if (sensing == groups.end())
        co_return scene;
    auto reading = adapter->lightSensorGroupValueForGroup(*sensing);
    const std::optional<int> measured = co_await std::move(reading);
    co_return measured ? scene.updateNominalValueForAutomaticBrightness(*measured) : scene;
}

domain::PresenceDetection presenceDetectionOf(const SceneConfiguration& configuration)
{
    return domain::PresenceDetection {
        .active = configuration.motionControlActive(),
        .shutOffDelay = configuration.motionControlShutOffDelayInMinutes() * secondsInMinute,
        .motionControlAutomaticMode = configuration.motionControlAutomaticMode(),
        .baseLight = domain::BaseLight {
            .onState = domain::OnState { configuration.baseLightActive() },
            .brightness = configuration.baseLightLevel(),
            .followUpOnState = domain::OnState { configuration.baseLightTimeDurationMode() },
            .followUpTime = domain::FollowUpTime { configuration.baseLightFollowUpTimeMinutes() },
        },
    };
}

// A scene the controller no longer holds is a configuration that went wrong, not an unknown failure.
ChangeFailure saveFailureOf(const std::exception_ptr& thrown)
{
    try {
        std::rethrow_exception(thrown);
    } catch (const std::out_of_range&) {
        return ChangeFailure { domain::DomainError::wrongConfiguration };
    } catch (...) {
        return ChangeFailure::of(thrown);
    }
}

} // namespace

SceneConfigurationCubit::SceneConfigurationCubit(std::shared_ptr<domain::LightSceneRepository> scenes,
    std::shared_ptr<domain::GroupAdapter> groupAdapter, std::shared_ptr<foundation::EventBus> bus)
    : Cubit(SceneConfigurationState())
    , m_scenes(std::move(scenes))
    , m_groupAdapter(std::move(groupAdapter))
    , m_bus(std::move(bus))
{
}

void SceneConfigurationCubit::setSceneConfiguration(std::shared_ptr<SceneConfiguration> configuration)
{
    m_configuration = std::move(configuration);
}

void SceneConfigurationCubit::checkIfAutomaticBrightnessIsPossible()
{
    if (m_configuration && (m_configuration->lacksDimmableLights() || m_configuration->lacksLightSensor()))
        emit(SceneConfigurationState::AutomaticLightControlNotPossible {
            m_configuration->lacksDimmableLights(), m_configuration->lacksLightSensor() });
}

void SceneConfigurationCubit::checkIfColorTempIsPossible()
{
    if (m_configuration && m_configuration->lacksColorTemperatureLights())
        emit(SceneConfigurationState::ColorTempNotPossible {});
}

void SceneConfigurationCubit::checkIfPresenceDetectionIsPossible()
{
    if (m_configuration && m_configuration->lacksMotionSensor())
        emit(SceneConfigurationState::PresenceDetectionNotPossible {});
}

QCoro::Task<> SceneConfigurationCubit::updateScene()
{
    const std::shared_ptr<SceneConfiguration> configuration = m_configuration;
    if (!configuration)
        co_return;
    QPointer self(this);
    const auto scenes = m_scenes;
    const auto adapter = m_groupAdapter;
    const auto bus = m_bus;
    const Groups groups = configuration->currentGroups();
    emit(SceneConfigurationState::Changed { false });
    emit(SceneConfigurationState::Loading {});
    SceneAndGroupEvents::inProgress(*bus, configuration->scene(), groups);
    std::optional<ChangeFailure> failed;
    try {
        LightScene scene = sceneToStore(*configuration);
        if (m_nominalValueRefreshPending) {
            auto measuring = withMeasuredNominalValue(adapter, std::move(scene), groups);
            LightScene measured = co_await std::move(measuring);
            scene = std::move(measured);
            if (self)
                m_nominalValueRefreshPending = false;
        }
        auto updating = scenes->update(std::move(scene));
        const LightScene stored = co_await std::move(updating);
        // Only a written change stops being pending: after a failed write the screen still offers to save.
        configuration->configurationSaved();
        SceneAndGroupEvents::finished(*bus, stored, groups);
        if (!self)
            co_return;
        emit(SceneConfigurationState::Changed { true });
        auto settling = foundation::delay(settleTime);
        co_await std::move(settling);
        if (self)
            emit(SceneConfigurationState::Updated { stored });
    } catch (...) {
        failed = saveFailureOf(std::current_exception());
    }
    if (!failed)
        co_return;
    SceneAndGroupEvents::failed(*bus, failed->error);
    if (self)
        emit(SceneConfigurationState::Failure { failed->error });
    failed->rethrowUnexpected();
}

LightScene SceneConfigurationCubit::sceneToStore(const SceneConfiguration& configuration)
{
    const Groups& groups = configuration.currentGroups();
    LightScene scene = configuration.scene();
    if (configuration.brightnessConfigurationChanged()) {
        LightScene::Functions functions;
        if (configuration.enableAutomaticBrightness()) {
            functions.append(
                domain::AutomaticBrightness { .nominalValue = configuration.automaticBrightnessNominalValue(),
                    .brightness = configuration.automaticBrightness(),
                    .shutOffDelay = automaticShutOffDelay });
            m_nominalValueRefreshPending = true;
        } else {
            functions.append(domain::FixedBrightness { configuration.brightness() });
        }
        functions.append(domain::OnOffFunction { configuration.isOn() });
        scene = withFunctionsForAll(std::move(scene), groups, functions);
    }
    if (configuration.colorConfigurationChanged()) {
        const domain::LightFunction color = configuration.useHclCurve()
            ? domain::LightFunction(domain::AutomaticColorTemperature {})
            : domain::LightFunction(domain::FixedColorTemperature {
                configuration.colorTemperatureValue(), configuration.hue(), configuration.saturation() });
        scene = withFunctionsForAll(std::move(scene), groups, { color });
    }
    if (configuration.presenceConfigurationChanged()) {
        m_presenceDetection = presenceDetectionOf(configuration);
        scene = withFunctionsForAll(std::move(scene), groups, { *m_presenceDetection });
    }
    return scene;
}

} // namespace app
