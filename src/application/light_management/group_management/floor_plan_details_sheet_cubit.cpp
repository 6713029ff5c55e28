/*
 * Keeps the state of a group's sheet: the group's devices, the positions selected on the floor
 * plan and the devices those positions stand for. A plan event changes the selected ids at once,
 * and `sortAndEmitSelectedDevices` resolves them to devices afterwards. `adoptDevices` writes the
 * outcome to the group, and `fetchDevices` reads the devices back. The reads run as coroutines
 * that may overlap, so a counter for each kind of read tells whether a result is still the newest,
 * and a `QPointer` is checked before the cubit is touched again after a wait.
 */
#include "application/light_management/group_management/floor_plan_details_sheet_cubit.h"

#include "application/floor_plan/floor_plan_event.h"
#include "foundation/async/attempt.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/zero_pause.h"
#include "misc/state_listeners.h"

#include <QPointer>

#include <exception>

namespace app {
namespace {

using Ids = foundation::OrderedSet<QString>;
using LogicalDevices = foundation::OrderedSet<domain::LogicalDeviceValue>;

// `devices` joined by the virtual lights with those ids.
QCoro::Task<domain::PhysicalDeviceSet> withVirtualLights(
    domain::PhysicalDeviceSet devices, std::shared_ptr<domain::VirtualLightRepository> virtualLights, Ids ids)
{
    auto findingVirtual = virtualLights->findByIds(std::move(ids));
    const foundation::OrderedSet<domain::VirtualLight> virtualFound = co_await std::move(findingVirtual);
    for (const domain::VirtualLight& light : virtualFound)
        devices.insert(domain::PhysicalDeviceValue(light));
    co_return devices;
}

// The physical devices carrying any of the ids, then the virtual lights with those ids.
QCoro::Task<domain::PhysicalDeviceSet> physicalAndVirtualDevices(
    std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
    std::shared_ptr<domain::VirtualLightRepository> virtualLights, Ids ids)
{
    auto finding = physicalDevices->findByLogicalDeviceIds(ids);
    domain::PhysicalDeviceSet devices = co_await std::move(finding);
    auto joining = withVirtualLights(std::move(devices), std::move(virtualLights), std::move(ids));
    co_return co_await std::move(joining);
}

// The logical devices of `ids` as the set holds them; those it lacks are read. Reading all of them again
// converted the group's sensors and push-buttons anew at each opening of the sheet.
QCoro::Task<LogicalDevices> heldOrRead(
    std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices, Ids ids)
{
    LogicalDevices devices = logicalDevices->getDevices(ids);
    // What the set holds is struck off the ids, and the rest is read. For ids a, b and c with a
    // and b held, only c is read; with all three held, nothing is.
    for (const domain::LogicalDeviceValue& device : devices)
        ids.remove(device->id());
    if (ids.isEmpty())
        co_return devices;
    auto reading = logicalDevices->findByIds(std::move(ids));
    const LogicalDevices read = co_await std::move(reading);
    for (const domain::LogicalDeviceValue& device : read)
        devices.insert(device);
    co_return devices;
}

Ids toggled(Ids ids, const QString& id)
{
    // `remove` tells whether the id was there, so one call both tests and takes it out: {a, b}
    // toggled with a gives {b}, and toggled with a again it holds both.
    if (!ids.remove(id))
        ids.insert(id);
    return ids;
}

} // namespace

FloorPlanDetailsSheetCubit::FloorPlanDetailsSheetCubit(
    std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
    std::shared_ptr<domain::VirtualLightRepository> virtualLights,
    std::shared_ptr<domain::BuildingRepository> buildings, std::shared_ptr<domain::GroupService> groupService,
    std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
    std::shared_ptr<domain::GroupRepository> groups, std::shared_ptr<foundation::EventBus> eventBus,
    domain::Group group)
    : BlocListenersMixin(FloorPlanDetailsSheetState { .group = group })
    , m_physicalDevices(std::move(physicalDevices))
    , m_virtualLights(std::move(virtualLights))
    , m_buildings(std::move(buildings))
    , m_groupService(std::move(groupService))
    , m_logicalDevices(std::move(logicalDevices))
    , m_groups(std::move(groups))
    , m_eventBus(std::move(eventBus))
{
    foundation::listenToState(listeners(), *m_groups, [this](const auto& groups) { onGroupUpdate(groups); });
    // A constructor cannot wait, so the sheet starts with the group alone and its devices follow
    // when the read ends. Moving `group` is fine here, as the state above took a copy.
    foundation::fireAndForget(
        fetchDevices(std::move(group), LogicalRead::held), QStringLiteral("devices of the group's sheet"));
}

foundation::OrderedSet<QString> FloorPlanDetailsSheetCubit::handleFloorPlanEvent(
    const FloorPlanRenderEvent& event)
{
    // Rooms are not selectable in this sheet; the empty answer leaves the plan's own selection as
    // it is.
    if (event.structureType == domain::StructureType::room)
        return {};
    // The switch-on waits for a pause, so this event first publishes its own change below; the
    // switch then sets the selection to the ids of this event.
    if (!state().selectionActive)
        foundation::fireAndForget(delayedMultiSelection(event.ids), QStringLiteral("group sheet selection"));
    FloorPlanDetailsSheetState next = state();
    switch (event.gesture) {
    case FloorPlanGesture::update:
        // An update replaces what the previous update of the same drag selected. With x tapped
        // earlier and the rectangle going from {a, b} to {b, c}, the selection goes from {x, a, b}
        // to {x, b, c}.
        for (const QString& id : state().multiSelectedIds)
            next.selectedIds.remove(id);
        for (const QString& id : event.ids)
            next.selectedIds.insert(id);
        next.multiSelectedIds = event.ids;
        break;
    case FloorPlanGesture::tap:
        next.selectedIds = toggled(next.selectedIds, event.id());
        next.multiSelectedIds = {};
        break;
    case FloorPlanGesture::end:
        // Forgetting the rectangle's ids leaves them in the selection for good; otherwise the
        // first update of the next drag would take them out.
        next.multiSelectedIds = {};
        break;
    }
    emit(std::move(next));
    // During a drag only the ids change; the devices are looked up once the gesture has ended or
    // on a tap.
    if (event.gesture != FloorPlanGesture::update)
        foundation::fireAndForget(
            sortAndEmitSelectedDevices(), QStringLiteral("group sheet selected devices"));
    return event.ids;
}

QCoro::Task<> FloorPlanDetailsSheetCubit::delayedMultiSelection(foundation::OrderedSet<QString> ids)
{
    QPointer self(this);
    co_await foundation::zeroPause();
    if (!self)
        co_return;
    // Read before the ids are moved away in the next call.
    const bool any = !ids.isEmpty();
    self->switchSelectionState(true, std::move(ids));
    // Switching on drops the devices a rectangle drawn meanwhile resolved; they are resolved again.
    if (any)
        foundation::fireAndForget(
            self->sortAndEmitSelectedDevices(), QStringLiteral("group sheet selected devices"));
}

QCoro::Task<> FloorPlanDetailsSheetCubit::sortAndEmitSelectedDevices()
{
    QPointer self(this);
    // Taken before the first wait. If calls 4 and 5 overlap, call 4 finds the counter at 5 and
    // publishes nothing, even when it ends last.
    const quint64 generation = ++m_selectionGeneration;
    Ids ids;
    for (const QString& positionId : state().selectedIds) {
        const std::optional<domain::DevicePosition> position = m_buildings->getDevicePositionById(positionId);
        // Unknown positions are skipped, and so is an answer that carries another id than the one
        // asked for.
        if (!position || position->id() != positionId)
            continue;
        for (const QString& id : position->deviceIds())
            ids.insert(id);
    }
    auto finding = physicalAndVirtualDevices(m_physicalDevices, m_virtualLights, ids);
    const domain::PhysicalDeviceSet devices = co_await std::move(finding);
    if (!self)
        co_return;
    domain::PhysicalDeviceSet lights;
    domain::PhysicalDeviceSet sensors;
    // A device of any other type lands in neither set, so the sheet does not show it as selected.
    for (const domain::PhysicalDeviceValue& device : devices) {
        if (device->deviceType() == domain::DeviceType::light)
            lights.insert(device);
        else if (device->deviceType() == domain::DeviceType::basicSensor)
            sensors.insert(device);
    }
    // Added to the devices already known instead of replacing them, so those of the group stay
    // available. `getDevices` answers without a wait.
    LogicalDevices allLogical = self->state().allLogicalDevices;
    for (const domain::LogicalDeviceValue& device : self->m_logicalDevices->getDevices(ids))
        allLogical.insert(device);
    // Other work can run during this pause. A newer selection started by then raises the counter,
    // and this result is dropped.
    co_await foundation::zeroPause();
    if (!self || generation != self->m_selectionGeneration)
        co_return;
    FloorPlanDetailsSheetState next = self->state();
    next.selectedPhysicalLights = std::move(lights);
    next.selectedPhysicalSensors = std::move(sensors);
    next.allLogicalDevices = std::move(allLogical);
    self->emit(std::move(next));
}

void FloorPlanDetailsSheetCubit::switchSelectionState(
    bool active, foundation::OrderedSet<QString> selectedIds)
{
    // The plan keeps a selection of its own, so it is told as well. This must come before the ids
    // are moved into the state below.
    m_eventBus->fire(SetSelectionFloorPlanEvent(selectedIds));
    FloorPlanDetailsSheetState next = state();
    next.selectionActive = active;
    next.selectedIds = std::move(selectedIds);
    next.multiSelectedIds = {};
    // Switching in either direction starts afresh: resolved devices, ticks and identifying marks
    // of the earlier selection are dropped.
    next.selectedPhysicalLights = {};
    next.selectedPhysicalSensors = {};
    next.selectedLogicalDevices = {};
    next.deselectedLogicalDevices = {};
    next.identifyingSensors = {};
    emit(std::move(next));
    // The read also fills the deselected devices again, which were emptied just above.
    if (active)
        foundation::fireAndForget(
            fetchDevices(state().group, LogicalRead::fresh), QStringLiteral("devices of the group's sheet"));
}

QCoro::Task<> FloorPlanDetailsSheetCubit::fetchDevices(domain::Group group, LogicalRead read)
{
    QPointer self(this);
    const quint64 generation = ++m_fetchGeneration;
    // Held by the coroutine itself, since the cubit may be gone after a wait while the remaining
    // reads still need them.
    const auto physicalDevices = m_physicalDevices;
    const auto virtualLights = m_virtualLights;
    const auto logicalDevices = m_logicalDevices;
    // One read of every device for the three kinds: each read builds the whole installation's hardware.
    auto findingAll = physicalDevices->findAll();
    const domain::PhysicalDeviceSet all = co_await std::move(findingAll);
    // Walked once: each kind then picks from the group's few devices instead of from thousands.
    const domain::PhysicalDeviceSet own = domain::PhysicalDeviceRepository::carrying(all, group.deviceIds());
    const Ids lightIds = group.lightIdsWithoutEmergencyLights();
    auto findingLights = withVirtualLights(
        domain::PhysicalDeviceRepository::carrying(own, lightIds), virtualLights, lightIds);
    domain::PhysicalDeviceSet lights = co_await std::move(findingLights);
    domain::PhysicalDeviceSet sensors = domain::PhysicalDeviceRepository::carrying(own, group.sensorIds());
    domain::PhysicalDeviceSet switches = domain::PhysicalDeviceRepository::carrying(own, group.switchIds());
    Ids assignedIds = domain::PhysicalDevice::logicalDeviceIdsOf(lights);
    for (const QString& id : domain::PhysicalDevice::logicalDeviceIdsOf(sensors))
        assignedIds.insert(id);
    for (const QString& id : domain::PhysicalDevice::logicalDeviceIdsOf(switches))
        assignedIds.insert(id);
    auto reading = read == LogicalRead::held ? heldOrRead(logicalDevices, assignedIds)
                                             : logicalDevices->findByIds(assignedIds);
    LogicalDevices allLogical = co_await std::move(reading);
    if (!self || generation != self->m_fetchGeneration)
        co_return;
    const Ids members = group.deviceIds();
    LogicalDevices deselected;
    // One piece of hardware can carry logical devices that are not in the group, and these start
    // out deselected. With a in the group and hardware carrying a and b, `deselected` is {b}.
    for (const domain::LogicalDeviceValue& device : allLogical) {
        if (!members.contains(device->id()))
            deselected.insert(device);
    }
    // Copied only after the last wait, so fields this read does not fill, such as the selected
    // ids, keep what changed meanwhile.
    FloorPlanDetailsSheetState next = self->state();
    next.group = std::move(group);
    next.physicalLights = std::move(lights);
    next.physicalSensors = std::move(sensors);
    next.physicalSwitches = std::move(switches);
    next.allLogicalDevices = std::move(allLogical);
    next.deselectedLogicalDevices = std::move(deselected);
    self->emit(std::move(next));
}

void FloorPlanDetailsSheetCubit::checkBoxTapped(const domain::LogicalDeviceValue& logicalDevice, bool ticked)
{
    // After a tap the device is in exactly one of the two sets. `writeSelection` relies on that,
    // as it adds the one set and removes the other.
    FloorPlanDetailsSheetState next = state();
    if (ticked) {
        next.selectedLogicalDevices.insert(logicalDevice);
        next.deselectedLogicalDevices.remove(logicalDevice);
    } else {
        next.selectedLogicalDevices.remove(logicalDevice);
        next.deselectedLogicalDevices.insert(logicalDevice);
    }
    emit(std::move(next));
}

void FloorPlanDetailsSheetCubit::expansionStateChanged(bool expanded)
{
    FloorPlanDetailsSheetState next = state();
    next.isExpanded = expanded;
    emit(std::move(next));
}

void FloorPlanDetailsSheetCubit::identifySensor(const domain::PhysicalDeviceValue& sensor)
{
    FloorPlanDetailsSheetState next = state();
    // Toggles the mark: `remove` fails for a sensor not marked yet, which is then added. This
    // changes the state alone; no device is addressed here.
    if (!next.identifyingSensors.remove(sensor))
        next.identifyingSensors.insert(sensor);
    emit(std::move(next));
}

QCoro::Task<> FloorPlanDetailsSheetCubit::adoptDevices()
{
    QPointer self(this);
    // A coroutine cannot `co_await` inside a catch handler, so the exception is kept and the
    // devices are read again after the handler.
    std::exception_ptr failure;
    try {
        auto writing = writeSelection();
        co_await std::move(writing);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self)
        co_return;
    // The controller holds what was written before the failure; the sheet shows
    // that.
    const std::optional<domain::Group> stored = self->m_groups->getById(self->state().group.id());
    // If the repository does not find the group, the sheet's own copy is used for the read.
    auto rereading
        = foundation::attempt(self->fetchDevices(stored.value_or(self->state().group), LogicalRead::fresh));
    co_await std::move(rereading);
    // The caller hears of the failure after the sheet was read again. The selection is still on,
    // because `writeSelection` switches it off as its last step.
    std::rethrow_exception(failure);
}

QCoro::Task<> FloorPlanDetailsSheetCubit::writeSelection()
{
    QPointer self(this);
    // A snapshot: ticks and selections changed while the write waits do not alter what is added or
    // removed.
    const FloorPlanDetailsSheetState current = state();
    const Ids assignedIds = domain::PhysicalDevice::logicalDeviceIdsOf(current.assignedDevices());
    const auto groupService = m_groupService;
    const auto groups = m_groups;
    auto reading
        = m_logicalDevices->findByIds(domain::PhysicalDevice::logicalDeviceIdsOf(current.selectedDevices()));
    const LogicalDevices candidates = co_await std::move(reading);
    LogicalDevices toRemove;
    // Selecting on the plan works as a toggle: a device already assigned leaves the group, any
    // other joins it. With a and b assigned and b and c selected, b goes to `toRemove` and c to
    // `toAdd`.
    for (const domain::LogicalDeviceValue& device : candidates) {
        if (assignedIds.contains(device->id()))
            toRemove.insert(device);
    }
    for (const domain::LogicalDeviceValue& device : current.deselectedLogicalDevices)
        toRemove.insert(device);
    LogicalDevices toAdd;
    // Needs `toRemove` complete, unticked devices included. If selected hardware carries c and d
    // and d was unticked, only c is added.
    for (const domain::LogicalDeviceValue& device : candidates) {
        if (!toRemove.contains(device))
            toAdd.insert(device);
    }
    // Ticked devices join without their hardware being selected on the plan.
    for (const domain::LogicalDeviceValue& device : current.selectedLogicalDevices)
        toAdd.insert(device);
    // The last check before the write. The steps from the stored group to the removal use local
    // handles, so a sheet closed meanwhile does not stop the write between adding and removing.
    if (!self)
        co_return;
    // The sheet's copy of the group follows only its colour: members another page or another client
    // changed meanwhile are taken as stored now, so the write does not undo them.
    auto readingStored = groups->findStored(self->state().group);
    const domain::Group stored = co_await std::move(readingStored);
    auto adding = groupService->moveUnassignedDevicesToGroup(stored, toAdd);
    const domain::Group added = co_await std::move(adding);
    // Starts from the group that the adding returned, not from `stored`, so the removal knows the
    // members just added.
    auto removing = groupService->removeDevicesFromGroup(added, toRemove);
    domain::Group written = co_await std::move(removing);
    if (!self)
        co_return;
    auto rereading = self->fetchDevices(std::move(written), LogicalRead::fresh);
    co_await std::move(rereading);
    // Called without ids, so the event it fires hands the plan an empty selection too.
    if (self)
        self->switchSelectionState(false);
}

void FloorPlanDetailsSheetCubit::onGroupUpdate(const foundation::OrderedSet<domain::Group>& groups)
{
    for (const domain::Group& group : groups) {
        if (group.id() != state().group.id())
            continue;
        // A change of members alone is ignored here. On a colour change the whole stored group is
        // taken over, but its devices are not read again.
        if (group.color() != state().group.color()) {
            FloorPlanDetailsSheetState next = state();
            next.group = group;
            emit(std::move(next));
        }
        return;
    }
}

} // namespace app
