#include "application/light_management/input_management/input_assignment_cubit.h"

#include "application/light_management/input_management/input_assignment_failure.h"
#include "application/light_management/input_management/input_assignment_initial.h"
#include "application/light_management/input_management/input_assignment_loading.h"
#include "application/light_management/input_management/input_assignment_plug_and_play_removed.h"
#include "application/light_management/input_management/input_assignment_success.h"
#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/group/group_service.h"
#include "domain/light_management/light_scene/light_scene_repository.h"
#include "domain/light_management/logical_device/basic_switch.h"
#include "domain/light_management/logical_device/basic_switch_service.h"
#include "domain/light_management/logical_device/light_sensor.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/logical_device/motion_sensor.h"
#include "foundation/async/exception_text.h"
#include "foundation/events/event_bus.h"
#include "misc/logger.h"

#include <QPointer>

#include <exception>

namespace app {

using domain::BasicSwitch;
using domain::Group;
using domain::LightScene;
using domain::LogicalDeviceValue;
using domain::SwitchFunction;
using Groups = InputAssignmentCubit::Groups;
using Scenes = InputAssignmentCubit::Scenes;
using Collaborators = InputAssignmentCubit::Collaborators;
using Ids = foundation::OrderedSet<QString>;

namespace {

Ids groupIdsOf(const Groups& groups)
{
    Ids ids;
    for (const Group& group : groups)
        ids.insert(group.id());
    return ids;
}

[[noreturn]] void refuse()
{
    throw domain::DomainErrorException(domain::DomainError::wrongConfiguration);
}

template <typename T> QList<T> listOf(const foundation::OrderedSet<T>& set)
{
    return QList<T>(set.begin(), set.end());
}

QCoro::Task<std::pair<Groups, Scenes>> groupsAndScenesOf(Collaborators c, LogicalDeviceValue device)
{
    if (const auto* basicSwitch = device.as<BasicSwitch>()) {
        auto findingGroups = c.groups->findByIds(basicSwitch->groupIds());
        Groups groups = co_await std::move(findingGroups);
        auto findingScenes = c.scenes->findByIds(basicSwitch->sceneIds());
        Scenes scenes = co_await std::move(findingScenes);
        co_return std::pair(std::move(groups), std::move(scenes));
    }
    if (device.is<domain::BasicSensor>()) {
        auto finding = c.groups->findByDeviceId(device->id());
        co_return std::pair(co_await std::move(finding), Scenes {});
    }
    co_return std::pair(Groups {}, Scenes {});
}

QCoro::Task<Groups> possibleGroupsOf(Collaborators c, LogicalDeviceValue device)
{
    const auto* basicSwitch = device.as<BasicSwitch>();
    if (basicSwitch && basicSwitch->switchFunction() != SwitchFunction::scene) {
        auto finding
            = c.groups->findByRequiredFeatures(domain::toRequiredFeatures(basicSwitch->switchFunction()));
        co_return co_await std::move(finding);
    }
    if (device.is<domain::LightSensor>() || device.is<domain::MotionSensor>()) {
        auto finding = c.groups->findAll();
        co_return co_await std::move(finding);
    }
    co_return Groups {};
}

// The inputs as the controller holds them now.
QCoro::Task<QList<LogicalDeviceValue>> readAgain(Collaborators c, QList<LogicalDeviceValue> devices)
{
    Ids ids;
    for (const LogicalDeviceValue& device : devices)
        ids.insert(device->id());
    auto reading = c.devices->findByIds(std::move(ids));
    co_return listOf(co_await std::move(reading));
}

// Writes the switch, then reads the inputs again with the written switch in its place.
QCoro::Task<std::pair<QList<LogicalDeviceValue>, LogicalDeviceValue>> storeSwitch(
    Collaborators c, BasicSwitch basicSwitch, QList<LogicalDeviceValue> devices)
{
    auto updating = c.switches->update(std::move(basicSwitch));
    const LogicalDeviceValue stored = co_await std::move(updating);
    auto reading = readAgain(c, std::move(devices));
    QList<LogicalDeviceValue> refreshed = co_await std::move(reading);
    for (LogicalDeviceValue& device : refreshed) {
        if (device->id() == stored->id())
            device = stored;
    }
    co_return std::pair(std::move(refreshed), stored);
}

// Adds the input to the requested groups it is not in and takes it out of the others, one write after the
// other.
QCoro::Task<> connectToGroups(Collaborators c, LogicalDeviceValue device, Groups requested)
{
    auto loading = groupsAndScenesOf(c, device);
    const Ids current = groupIdsOf((co_await std::move(loading)).first);
    const Ids wanted = groupIdsOf(requested);
    Ids changed;
    Ids added;
    for (const QString& id : wanted) {
        if (!current.contains(id)) {
            added.insert(id);
            changed.insert(id);
        }
    }
    for (const QString& id : current) {
        if (!wanted.contains(id))
            changed.insert(id);
    }
    auto finding = c.groups->findByIds(std::move(changed));
    const Groups targets = co_await std::move(finding);
    const Group::Devices devices { device };
    for (const Group& group : targets) {
        if (added.contains(group.id())) {
            auto moving = c.groupService->moveDevicesToGroup(group, devices);
            co_await std::move(moving);
        } else {
            auto removing = c.groupService->removeDevicesFromGroup(group, devices);
            co_await std::move(removing);
        }
    }
}

} // namespace

InputAssignmentCubit::InputAssignmentCubit(std::shared_ptr<domain::LogicalDeviceRepository> devices,
    std::shared_ptr<domain::GroupService> groupService, std::shared_ptr<domain::GroupRepository> groups,
    std::shared_ptr<domain::LightSceneRepository> scenes,
    std::shared_ptr<domain::BasicSwitchService> switches, std::shared_ptr<foundation::EventBus> bus)
    : Cubit(std::make_shared<const InputAssignmentInitial>())
    , m_collaborators { std::move(devices), std::move(groupService), std::move(groups), std::move(scenes),
        std::move(switches), std::move(bus) }
{
}

QCoro::Task<> InputAssignmentCubit::loadInputs(
    domain::PhysicalDevice device, std::optional<LogicalDeviceValue> selected)
{
    QPointer self(this);
    const Collaborators c = m_collaborators;
    auto locking = m_commands.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (!self)
        co_return;
    emit(std::make_shared<const InputAssignmentLoading>());
    std::exception_ptr failure;
    try {
        auto reading = c.devices->findByIds(device.logicalDeviceIds());
        QList<LogicalDeviceValue> devices = listOf(co_await std::move(reading));
        if (!self)
            co_return;
        m_inputs = Inputs { devices, std::nullopt };
        const std::optional<QString> id = selected ? std::optional((*selected)->id())
            : devices.isEmpty()                    ? std::nullopt
                                                   : std::optional(devices.first()->id());
        if (!id) {
            emit(InputAssignmentSuccess::emptyDevice());
            co_return;
        }
        auto selecting = select(*id);
        co_await std::move(selecting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self)
        self->fail(failure, Announced::nothing);
}

QCoro::Task<> InputAssignmentCubit::selectInput(QString id)
{
    QPointer self(this);
    auto locking = m_commands.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (!self)
        co_return;
    std::exception_ptr failure;
    try {
        auto selecting = select(std::move(id));
        co_await std::move(selecting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self)
        self->fail(failure, Announced::nothing);
}

QCoro::Task<> InputAssignmentCubit::updateSwitchFunction(SwitchFunction function)
{
    QPointer self(this);
    const Collaborators c = m_collaborators;
    auto locking = m_commands.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (!self)
        co_return;
    const Inputs inputs = m_inputs;
    const BasicSwitch* selectedSwitch = inputs.selected ? inputs.selected->as<BasicSwitch>() : nullptr;
    if (!selectedSwitch) {
        emit(std::make_shared<const InputAssignmentFailure>(domain::DomainError::wrongConfiguration));
        co_return;
    }
    const BasicSwitch derived = selectedSwitch->setSwitchFunction(function);
    emit(std::make_shared<const InputAssignmentLoading>());
    c.bus->fire(std::make_shared<const UpdateInProgress<Group>>(UpdateInProgress<Group>::Data()));
    c.bus->fire(std::make_shared<const UpdateInProgress<LightScene>>(UpdateInProgress<LightScene>::Data()));
    c.bus->fire(UpdateInProgress<LogicalDeviceValue>::allDataAffected());
    std::exception_ptr failure;
    try {
        auto asking = c.switches->isPlugAndPlayActive();
        if (co_await std::move(asking) && self)
            self->emit(std::make_shared<const InputAssignmentPlugAndPlayRemoved>());
        auto storing = storeSwitch(c, derived, inputs.devices);
        auto [devices, stored] = co_await std::move(storing);
        if (!self)
            co_return;
        m_inputs = Inputs { std::move(devices), stored };
        auto picturing = publishPicture(m_inputs);
        const auto [groups, scenes] = co_await std::move(picturing);
        c.bus->fire(std::make_shared<const UpdateFinished<Group>>(groups));
        c.bus->fire(std::make_shared<const UpdateFinished<LightScene>>(scenes));
        c.bus->fire(UpdateFinished<LogicalDeviceValue>::allDataAffected());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self)
        self->fail(failure, Announced::switchFunction);
}

QCoro::Task<> InputAssignmentCubit::updateOutputs(Groups groups)
{
    return writeOutputs(std::move(groups), std::nullopt);
}

QCoro::Task<> InputAssignmentCubit::updateOutputs(Scenes scenes)
{
    return writeOutputs(std::nullopt, std::move(scenes));
}

QCoro::Task<> InputAssignmentCubit::select(QString id)
{
    emit(std::make_shared<const InputAssignmentLoading>());
    m_inputs.selected.reset();
    for (const LogicalDeviceValue& device : m_inputs.devices) {
        if (device->id() == id)
            m_inputs.selected = device;
    }
    auto picturing = publishPicture(m_inputs);
    co_await std::move(picturing);
}

QCoro::Task<> InputAssignmentCubit::writeOutputs(std::optional<Groups> groups, std::optional<Scenes> scenes)
{
    QPointer self(this);
    const Collaborators c = m_collaborators;
    auto locking = m_commands.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (!self || !m_inputs.selected)
        co_return;
    const Inputs inputs = m_inputs;
    const BasicSwitch* selectedSwitch = inputs.selected->as<BasicSwitch>();
    if (selectedSwitch && selectedSwitch->switchFunction() == SwitchFunction::inactive)
        co_return;
    emit(std::make_shared<const InputAssignmentLoading>());
    c.bus->fire(std::make_shared<const UpdateInProgress<LightScene>>(UpdateInProgress<LightScene>::Data()));
    c.bus->fire(UpdateInProgress<Group>::allDataAffected());
    std::exception_ptr failure;
    try {
        if (selectedSwitch) {
            auto asking = c.switches->isPlugAndPlayActive();
            const bool plugAndPlay = co_await std::move(asking);
            if (!self)
                co_return;
            if (plugAndPlay)
                emit(std::make_shared<const InputAssignmentPlugAndPlayRemoved>());
        }
        auto storing = storeOutputs(inputs, std::move(groups), std::move(scenes));
        Inputs written = co_await std::move(storing);
        if (!self)
            co_return;
        m_inputs = written;
        auto picturing = publishPicture(std::move(written));
        co_await std::move(picturing);
        c.bus->fire(std::make_shared<const UpdateFinished<LightScene>>(UpdateFinished<LightScene>::Data()));
        c.bus->fire(UpdateFinished<Group>::allDataAffected());
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure && self)
        self->fail(failure, Announced::outputs);
}

QCoro::Task<InputAssignmentCubit::Inputs> InputAssignmentCubit::storeOutputs(
    Inputs inputs, std::optional<Groups> groups, std::optional<Scenes> scenes)
{
    const Collaborators c = m_collaborators;
    const LogicalDeviceValue selected = *inputs.selected;
    const BasicSwitch* selectedSwitch = selected.as<BasicSwitch>();
    if (!selectedSwitch) {
        if (!groups)
            refuse();
        auto connecting = connectToGroups(c, selected, *groups);
        co_await std::move(connecting);
        co_return inputs;
    }
    if (selectedSwitch->switchFunction() == SwitchFunction::scene) {
        if (!scenes)
            refuse();
        auto storing = storeSwitch(c, selectedSwitch->setScenes(*scenes), inputs.devices);
        auto [devices, stored] = co_await std::move(storing);
        co_return Inputs { std::move(devices), stored };
    }
    if (!groups)
        refuse();
    const BasicSwitch derived = selectedSwitch->setGroups(*groups);
    auto storing = storeSwitch(c, derived, inputs.devices);
    auto [devices, stored] = co_await std::move(storing);
    auto connecting = connectToGroups(c, stored, *groups);
    co_await std::move(connecting);
    // Read, not written again: a second write could replace the module that has just taken the groups.
    auto reading = readAgain(c, devices);
    QList<LogicalDeviceValue> refreshed = co_await std::move(reading);
    Inputs read { std::move(refreshed), stored };
    for (const LogicalDeviceValue& device : read.devices) {
        if (device->id() == stored->id())
            read.selected = device;
    }
    co_return read;
}

QCoro::Task<std::pair<Groups, Scenes>> InputAssignmentCubit::publishPicture(Inputs inputs)
{
    QPointer self(this);
    const Collaborators c = m_collaborators;
    Groups groups;
    Scenes scenes;
    Groups possible;
    std::optional<SwitchFunction> function;
    if (inputs.selected) {
        auto loading = groupsAndScenesOf(c, *inputs.selected);
        std::tie(groups, scenes) = co_await std::move(loading);
        auto offering = possibleGroupsOf(c, *inputs.selected);
        possible = co_await std::move(offering);
        if (const auto* selectedSwitch = inputs.selected->as<BasicSwitch>())
            function = selectedSwitch->switchFunction();
    }
    if (self) {
        self->emit(std::make_shared<const InputAssignmentSuccess>(InputAssignmentSuccess::Fields {
            inputs.devices, inputs.selected, listOf(groups), listOf(scenes), function, listOf(possible) }));
    }
    co_return std::pair(std::move(groups), std::move(scenes));
}

void InputAssignmentCubit::fail(const std::exception_ptr& failure, Announced announced)
{
    domain::DomainError error = domain::DomainError::unknown;
    bool expected = false;
    try {
        std::rethrow_exception(failure);
    } catch (const domain::DomainErrorException& thrown) {
        error = thrown.error();
        expected = true;
        foundation::log(foundation::currentExceptionText());
    } catch (...) {
    }
    foundation::EventBus& bus = *m_collaborators.bus;
    if (announced != Announced::nothing) {
        bus.fire(std::make_shared<const UpdateFailure<LightScene>>(error));
        bus.fire(std::make_shared<const UpdateFailure<Group>>(error));
    }
    if (announced == Announced::switchFunction)
        bus.fire(std::make_shared<const UpdateFailure<LogicalDeviceValue>>(error));
    emit(std::make_shared<const InputAssignmentFailure>(error));
    if (!expected)
        std::rethrow_exception(failure);
}

} // namespace app
