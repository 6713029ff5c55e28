#pragma once

#include "application/light_management/utils/update_state/update_state.h"
#include "domain/light_management/group/group.h"
#include "domain/light_management/light_scene/light_scene.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/logical_device/switch_function.h"
#include "domain/light_management/physical_device/physical_device.h"
#include "foundation/async/async_mutex.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <exception>
#include <memory>
#include <optional>

namespace domain {
class BasicSwitch;
class BasicSwitchService;
class GroupRepository;
class GroupService;
class LightSceneRepository;
class LogicalDeviceRepository;
} // namespace domain

namespace foundation {
class EventBus;
}

namespace app {

// The inputs of one physical input device: the selected push-button channel's function and outputs, or the
// groups a sensor serves. Each change is announced on the event bus. Commands run one after the other, each
// on the input selected when it starts.
class InputAssignmentCubit : public foundation::Cubit<UpdateStatePtr<domain::Group>>
{
public:
    using Groups = foundation::OrderedSet<domain::Group>;
    using Scenes = foundation::OrderedSet<domain::LightScene>;

    InputAssignmentCubit(std::shared_ptr<domain::LogicalDeviceRepository> devices,
        std::shared_ptr<domain::GroupService> groupService, std::shared_ptr<domain::GroupRepository> groups,
        std::shared_ptr<domain::LightSceneRepository> scenes,
        std::shared_ptr<domain::BasicSwitchService> switches, std::shared_ptr<foundation::EventBus> bus);

    // Selects `selected`, else the first input.
    QCoro::Task<> loadInputs(
        domain::PhysicalDevice device, std::optional<domain::LogicalDeviceValue> selected = {});
    QCoro::Task<> selectInput(QString id);
    // Only for a push-button channel; for anything else it fails with wrongConfiguration and writes nothing.
    QCoro::Task<> updateSwitchFunction(domain::SwitchFunction function);
    // The complete set of groups the selected input drives or serves; nothing for an inactive channel.
    QCoro::Task<> updateOutputs(Groups groups);
    // The complete set of scenes the selected push-button channel calls.
    QCoro::Task<> updateOutputs(Scenes scenes);

    struct Collaborators
    {
        std::shared_ptr<domain::LogicalDeviceRepository> devices;
        std::shared_ptr<domain::GroupService> groupService;
        std::shared_ptr<domain::GroupRepository> groups;
        std::shared_ptr<domain::LightSceneRepository> scenes;
        std::shared_ptr<domain::BasicSwitchService> switches;
        std::shared_ptr<foundation::EventBus> bus;
    };

private:
    // The inputs and the selection a command works on.
    struct Inputs
    {
        QList<domain::LogicalDeviceValue> devices;
        std::optional<domain::LogicalDeviceValue> selected;
    };
    // Which entity types a command announces on the bus.
    enum class Announced {
        nothing,
        switchFunction,
        outputs,
    };

    QCoro::Task<> select(QString id);
    QCoro::Task<> writeOutputs(std::optional<Groups> groups, std::optional<Scenes> scenes);
    // Sets the outputs of the selected input and returns the inputs as the controller now holds them.
    QCoro::Task<Inputs> storeOutputs(
        Inputs inputs, std::optional<Groups> groups, std::optional<Scenes> scenes);
    // Publishes the picture of the selected input and returns its groups and scenes.
    QCoro::Task<std::pair<Groups, Scenes>> publishPicture(Inputs inputs);
    // Publishes how a command failed after firing its failure events; rethrows what was unexpected.
    void fail(const std::exception_ptr& failure, Announced announced);

    Collaborators m_collaborators;
    foundation::AsyncMutex m_commands;
    Inputs m_inputs;
};

} // namespace app
