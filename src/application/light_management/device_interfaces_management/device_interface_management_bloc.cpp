/*
 * Runs the commands for DALI lines against the adapter and reports how each one ended. The
 * handlers are static coroutines that hold a guarded pointer to the bloc and their own copy of the
 * dependencies, so a command already running does not need the bloc to reach its end. The adapter
 * is awaited inside a try block: success stores a finished state, an exception a failed one, and
 * endCommand() gets the result last. Where the changed lines cannot be named, the finished state
 * says that all data is affected.
 */
#include "application/light_management/device_interfaces_management/device_interface_management_bloc.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/utils/event_transformer.h"
#include "domain/light_management/device_interface/device_interface_adapter.h"
#include "domain/light_management/device_interface/device_interface_repository.h"
#include "domain/light_management/group/group_repository.h"

#include <algorithm>

namespace app {
namespace {

using domain::DeviceInterface;
using domain::Group;
using Interfaces = foundation::OrderedSet<DeviceInterface>;
using Emitter = foundation::Emitter<UpdateStatePtr<DeviceInterface>>;

std::shared_ptr<const UpdateFinished<DeviceInterface>> finishedFor(Interfaces interfaces)
{
    return std::make_shared<const UpdateFinished<DeviceInterface>>(std::move(interfaces));
}

std::shared_ptr<const UpdateInProgress<DeviceInterface>> inProgressFor(Interfaces interfaces)
{
    return std::make_shared<const UpdateInProgress<DeviceInterface>>(std::move(interfaces));
}

// One active function is enough; a group without light functions gives false.
bool hasActiveLightFunction(const Group& group)
{
    const auto states = group.lightFunctionStates().values();
    return std::ranges::any_of(
        states, [](domain::LightFunctionState state) { return state == domain::LightFunctionState::active; });
}

// Automatic control would override the line's light: switches it off in every group where it runs.
// Whether any group was written.
QCoro::Task<bool> notifyGroupChanges(
    std::shared_ptr<domain::GroupRepository> groups, std::shared_ptr<foundation::EventBus> bus)
{
    auto reading = groups->findAll();
    const foundation::OrderedSet<Group> all = co_await std::move(reading);
    bool switchedOff = false;
    // The groups are written one at a time, each awaited before the next; an exception ends the
    // loop and reaches the caller.
    for (const Group& group : all) {
        if (!hasActiveLightFunction(group))
            continue;
        auto updating = groups->update(group.deactivateAllAutomaticControls());
        co_await std::move(updating);
        switchedOff = true;
    }
    // Listeners to groups get one event for the whole pass instead of one per group, and none if
    // nothing was written.
    if (switchedOff)
        bus->fire(UpdateFinished<Group>::allDataAffected());
    co_return switchedOff;
}

// Reads the lines again by id, so the caller can report what the repository holds after the change
// and not the copies sent to the adapter. The result can be smaller than the copies, which is why
// the caller compares the sizes.
QCoro::Task<Interfaces> readBack(
    std::shared_ptr<domain::DeviceInterfaceRepository> repository, Interfaces copies)
{
    foundation::OrderedSet<QString> ids;
    for (const DeviceInterface& line : copies)
        ids.insert(line.id());
    auto reading = repository->findByIds(ids);
    co_return co_await std::move(reading);
}

} // namespace

DeviceInterfaceManagementBloc::DeviceInterfaceManagementBloc(Dependencies dependencies)
    : UpdateStatePublisher(dependencies.bus)
{
    const Self self(this);
    on<StartScan>([self, dependencies](StartScan event, Emitter) {
        return onStartScan(self, dependencies, std::move(event));
    });
    // The key is the line's id, so lines do not displace each other's changes: three quick changes
    // to line A and one to line B lead to two runs, the last for A and the one for B.
    on<UpdateLightParameter>(
        [self, dependencies](UpdateLightParameter event, Emitter) {
            return onUpdateLightParameter(self, dependencies, std::move(event));
        },
        debounceSequentialByKey(),
        [](const UpdateLightParameter& event) { return event.deviceInterface.id(); });
    on<MarkAsInUse>([self, dependencies](MarkAsInUse event, Emitter) {
        return onMarkAsInUse(self, dependencies, std::move(event));
    });
    on<MarkAsInUseByIpMacAndLane>([self, dependencies](MarkAsInUseByIpMacAndLane event, Emitter) {
        return onMarkAsInUseByIpMacAndLane(self, dependencies, std::move(event));
    });
}

// Here self is only handed on to endCommand() and not dereferenced, so no null check comes first.
// Unlike the other handlers, this one publishes no progress.
QCoro::Task<> DeviceInterfaceManagementBloc::onStartScan(
    Self self, Dependencies dependencies, StartScan event)
{
    CommandEnd<DeviceInterface> end;
    try {
        auto starting = dependencies.adapter->startScan(event.deviceInterface, event.scanType);
        co_await std::move(starting);
        // A full scan also deletes the line's devices, so naming the line alone would leave other
        // readers with old data.
        if (event.scanType == domain::InterfaceScanType::full) {
            end.state = UpdateFinished<DeviceInterface>::allDataAffected();
        } else {
            // For the other scan types the finished state names just this line, with new scan
            // information built from the event; nothing is read back from the repository.
            const DeviceInterface scanning = event.deviceInterface.copyWith(std::nullopt, std::nullopt,
                std::nullopt, event.deviceInterface.scanInformation().copyWith(true, 0));
            end.state = finishedFor(Interfaces { scanning });
        }
    } catch (...) {
        end = CommandEnd<DeviceInterface>::failed(std::current_exception());
    }
    endCommand(self, end);
}

QCoro::Task<> DeviceInterfaceManagementBloc::onUpdateLightParameter(
    Self self, Dependencies dependencies, UpdateLightParameter event)
{
    // The bloc can be gone by the time a waiting event runs; publish() below needs it, and no
    // command is sent in that case.
    if (!self)
        co_return;
    // The same value is published as progress before the adapter is asked and as the result
    // afterwards, so the new light shows at once.
    const DeviceInterface updated = event.deviceInterface.updateLightParameter(event.lightParameter);
    self->publish(inProgressFor(Interfaces { updated }));
    CommandEnd<DeviceInterface> end;
    try {
        // Has to end before the broadcast, because an automatic control still running could
        // override the light just set. The adapter is then told whether groups were written.
        auto notifying = notifyGroupChanges(dependencies.groups, dependencies.bus);
        const bool groupsChanged = co_await std::move(notifying);
        auto broadcasting = dependencies.adapter->broadcastLightParameter(
            event.deviceInterface, event.lightParameter, groupsChanged);
        co_await std::move(broadcasting);
        end.state = finishedFor(Interfaces { updated });
    } catch (...) {
        end = CommandEnd<DeviceInterface>::failed(std::current_exception());
        // The try block covers the group writes as well as the broadcast, so listeners to groups
        // get the same error in addition to the line's own failure.
        if (const auto* failure = asUpdateFailure(end.state))
            dependencies.bus->fire(std::make_shared<const UpdateFailure<Group>>(failure->error()));
    }
    endCommand(self, end);
}

QCoro::Task<> DeviceInterfaceManagementBloc::onMarkAsInUse(
    Self self, Dependencies dependencies, MarkAsInUse event)
{
    if (!self)
        co_return;
    // Progress carries the lines as the event brought them; the copies with the wanted use flag
    // are made only afterwards, for the adapter and the read back.
    self->publish(inProgressFor(event.deviceInterfaces));
    Interfaces copies;
    for (const DeviceInterface& line : event.deviceInterfaces)
        copies.insert(line.copyWith(std::nullopt, std::nullopt, event.isInUse));
    CommandEnd<DeviceInterface> end;
    try {
        if (event.isInUse) {
            auto marking = dependencies.adapter->markAsInUse(copies);
            co_await std::move(marking);
            auto reading = readBack(dependencies.repository, copies);
            // If three lanes were marked and three are read back, the finished state names these
            // three; if only two are found, it reports all data as affected.
            const Interfaces read = co_await std::move(reading);
            // An available lane's id names it only until it is in use: then the list is read anew.
            end.state = read.size() == copies.size() ? finishedFor(read)
                                                     : UpdateFinished<DeviceInterface>::allDataAffected();
        } else {
            // Lanes going out of use are not looked up again by id; all data is reported as
            // affected instead.
            auto marking = dependencies.adapter->markAsNotInUse(copies);
            co_await std::move(marking);
            end.state = UpdateFinished<DeviceInterface>::allDataAffected();
        }
    } catch (...) {
        end = CommandEnd<DeviceInterface>::failed(std::current_exception());
    }
    endCommand(self, end);
}

QCoro::Task<> DeviceInterfaceManagementBloc::onMarkAsInUseByIpMacAndLane(
    Self self, Dependencies dependencies, MarkAsInUseByIpMacAndLane event)
{
    if (!self)
        co_return;
    // The lane is given by addresses only and there is no DeviceInterface to show, so progress
    // names no line, and success below reports all data as affected.
    self->publish(inProgressFor(Interfaces()));
    CommandEnd<DeviceInterface> end;
    try {
        auto adding = dependencies.adapter->addDeviceInterfaceByIpMacAndLane(event.mac, event.ip, event.lane);
        co_await std::move(adding);
        end.state = UpdateFinished<DeviceInterface>::allDataAffected();
    } catch (...) {
        end = CommandEnd<DeviceInterface>::failed(std::current_exception());
    }
    endCommand(self, end);
}

} // namespace app
