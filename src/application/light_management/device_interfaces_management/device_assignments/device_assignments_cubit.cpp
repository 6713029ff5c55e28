/*
 * Gathers the devices of one line, split into those still to place and those already placed, and
 * places the selected ones on device positions or in rooms. Selecting a line runs `readLine` and
 * publishes its lists together; a publication of the buildings that changes the placed ids sorts
 * the shown lists at once and reads the line again. A tap writes the selection through the
 * building repository, clears it and, while autoplay is on, selects the next device.
 * `m_loadGeneration` lets the newest read win, `m_busy` admits one assignment at a time, and
 * `m_placedIds` remembers which placed ids were last taken into account.
 */
#include "application/light_management/device_interfaces_management/device_assignments/device_assignments_cubit.h"

#include "application/floor_plan/floor_plan_event.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/attempt.h"
#include "foundation/async/fire_and_forget.h"
#include "misc/state_listeners.h"
#include "misc/value_listeners.h"

#include <QCoro/QCoroTimer>
#include <QPointer>

#include <exception>
#include <initializer_list>

namespace app {
namespace {

using domain::PhysicalDeviceSet;
using Ids = foundation::OrderedSet<QString>;

// One placed logical id is enough: a device with the ids {a, b} counts as placed when just b is. A
// device without logical ids is never placed.
bool isPlaced(const domain::PhysicalDeviceValue& device, const Ids& placed)
{
    for (const QString& id : device->logicalDeviceIds()) {
        if (placed.contains(id))
            return true;
    }
    return false;
}

// Keeps the devices of which no logical id is placed, so a partly placed device drops out as a
// whole.
PhysicalDeviceSet unplacedOf(const PhysicalDeviceSet& devices, const Ids& placed)
{
    PhysicalDeviceSet unplaced;
    for (const domain::PhysicalDeviceValue& device : devices) {
        if (!isPlaced(device, placed))
            unplaced.insert(device);
    }
    return unplaced;
}

// A type that the line has no devices of may be missing from the map; it then yields an empty set.
PhysicalDeviceSet typed(
    const domain::PhysicalDeviceRepository::MappedDevices& mapped, domain::DeviceType type)
{
    const PhysicalDeviceSet* found = mapped.find(type);
    return found ? *found : PhysicalDeviceSet {};
}

// The mathematical modulo: never negative, for any count above zero.
int wrapped(int index, int count)
{
    // C++ keeps the sign of the left operand in `%`, hence the second step. For -1 of 3: -1 % 3 =
    // -1, -1 + 3 = 2, 2 % 3 = 2. For 3 of 3: 0 + 3 = 3, 3 % 3 = 0. A count of zero would divide by
    // zero, so callers rule out an empty list first.
    return ((index % count) + count) % count;
}

// A stale plan must not overwrite what is placed: a planned position keeps the devices it holds.
void checkPositionIsFree(const domain::Building& building, const QString& positionId)
{
    for (const domain::Floor& floor : building.floors()) {
        for (const domain::Room& room : floor.rooms()) {
            for (const domain::DevicePosition& position : room.devicePositions()) {
                // A virtual position passes even when it holds devices, and so does an id that no
                // room has; this check throws just for a planned position that is occupied.
                if (position.id() == positionId && !position.isVirtual() && position.hasDevices())
                    throw domain::DomainErrorException(domain::DomainError::wrongConfiguration,
                        QStringLiteral("the device position already holds devices"));
            }
        }
    }
}

// The result of one read of a line. `lights`, `sensors` and `switches` hold what is still to
// place, `assigned` the placed devices of all three types; `logicalLights` and `logicalSwitches`
// belong to the unplaced ones.
struct LineDevices
{
    PhysicalDeviceSet lights;
    PhysicalDeviceSet sensors;
    PhysicalDeviceSet switches;
    PhysicalDeviceSet assigned;
    foundation::OrderedSet<domain::LogicalDeviceValue> logicalLights;
    foundation::OrderedSet<domain::BasicSwitch> logicalSwitches;
    std::optional<domain::DeviceInterface> deviceInterface;
    // Every logical id placed in the buildings the lists were made of.
    Ids placed;
};

// Passed by value into `readLine`, so the coroutine shares ownership of the repositories and can
// finish even if the cubit is destroyed while it waits.
struct LineSources
{
    std::shared_ptr<domain::BuildingRepository> buildings;
    std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices;
    std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices;
    std::shared_ptr<domain::VirtualLightRepository> virtualLights;
    std::shared_ptr<domain::DeviceInterfaceRepository> deviceInterfaces;
};

// Reads everything for one line without touching the cubit, which lets the caller drop an outdated
// result whole. A line that isn't found leaves `deviceInterface` empty, and the reads of its
// devices go on regardless.
QCoro::Task<LineDevices> readLine(LineSources sources, QString deviceInterfaceId)
{
    LineDevices line;
    auto findingLine = sources.deviceInterfaces->findByIds(Ids { deviceInterfaceId });
    const foundation::OrderedSet<domain::DeviceInterface> found = co_await std::move(findingLine);
    if (!found.isEmpty())
        line.deviceInterface = found.values().front();
    auto mapping = sources.physicalDevices->getMappedDevicesOfDeviceInterface(deviceInterfaceId);
    const domain::PhysicalDeviceRepository::MappedDevices mapped = co_await std::move(mapping);
    auto findingVirtual = sources.virtualLights->findByDeviceInterfaceId(deviceInterfaceId);
    const foundation::OrderedSet<domain::VirtualLight> virtualLights = co_await std::move(findingVirtual);

    // Virtual lights come from a repository of their own; wrapped as physical devices they are
    // split and sorted together with the real ones.
    PhysicalDeviceSet allLights = typed(mapped, domain::DeviceType::light);
    for (const domain::VirtualLight& light : virtualLights)
        allLights.insert(domain::PhysicalDeviceValue(light));
    const PhysicalDeviceSet allSensors = typed(mapped, domain::DeviceType::basicSensor);
    const PhysicalDeviceSet allSwitches = typed(mapped, domain::DeviceType::basicSwitch);
    // Taken once, after the device reads, so that all lists are split by the same set. It is
    // returned with them because the cubit later compares new publications against it.
    line.placed = sources.buildings->placedDeviceIds();
    const Ids& placed = line.placed;
    const PhysicalDeviceSet unplacedLights = unplacedOf(allLights, placed);
    line.sensors = unplacedOf(allSensors, placed);
    line.switches = unplacedOf(allSwitches, placed);
    // Pointers spare a copy of the three sets, and all three outlive the loop.
    for (const PhysicalDeviceSet* devices :
        std::initializer_list<const PhysicalDeviceSet*> { &allLights, &allSensors, &allSwitches }) {
        for (const domain::PhysicalDeviceValue& device : *devices) {
            if (isPlaced(device, placed))
                line.assigned.insert(device);
        }
    }

    // Just the unplaced lights are looked up, as the placed ones need no logical details here.
    auto readingLights
        = sources.logicalDevices->findByIds(domain::PhysicalDevice::logicalDeviceIdsOf(unplacedLights));
    line.logicalLights = co_await std::move(readingLights);
    // The sort needs the logical lights, so it has to follow their read.
    line.lights = domain::PhysicalDevice::sortLightsByType(unplacedLights, line.logicalLights);
    auto readingSwitches
        = sources.logicalDevices->findByIds(domain::PhysicalDevice::logicalDeviceIdsOf(line.switches));
    const foundation::OrderedSet<domain::LogicalDeviceValue> switches = co_await std::move(readingSwitches);
    for (const domain::LogicalDeviceValue& device : switches) {
        // A logical device of another kind gives a null pointer here and is left out.
        if (const auto* pushButton = device.as<domain::BasicSwitch>())
            line.logicalSwitches.insert(*pushButton);
    }
    co_return line;
}

} // namespace

// The listeners are added in the body, when all members are set, because their callbacks use the
// repositories and the state. Floor plan mode goes straight into the state as its selection mode.
DeviceAssignmentsCubit::DeviceAssignmentsCubit(std::shared_ptr<domain::BuildingRepository> buildings,
    std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
    std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
    std::shared_ptr<domain::VirtualLightRepository> virtualLights,
    std::shared_ptr<domain::DeviceInterfaceRepository> deviceInterfaces,
    std::shared_ptr<domain::DeviceInterfaceAdapter> deviceInterfaceAdapter,
    std::shared_ptr<StructureNotifier> structureNotifier, std::shared_ptr<foundation::EventBus> eventBus)
    : BlocListenersMixin(DeviceAssignmentsState {})
    , m_buildings(std::move(buildings))
    , m_physicalDevices(std::move(physicalDevices))
    , m_logicalDevices(std::move(logicalDevices))
    , m_virtualLights(std::move(virtualLights))
    , m_deviceInterfaces(std::move(deviceInterfaces))
    , m_deviceInterfaceAdapter(std::move(deviceInterfaceAdapter))
    , m_structureNotifier(std::move(structureNotifier))
    , m_eventBus(std::move(eventBus))
{
    foundation::listenToState(listeners(), *m_buildings, [this](const auto&) { onBuildingsPublished(); });
    foundation::listenToValue(
        listeners(), *m_structureNotifier, [](const StructureState& state) { return state.isFloorPlanMode; },
        [this](bool floorPlanMode) { emit(state().setSelectionMode(floorPlanMode)); });
}

// Waits for the given line, then starts the read of all lines without waiting for it. A failed
// read of the given line goes to the caller, and the read of all lines is then not started; a
// failure of the latter doesn't reach the caller.
QCoro::Task<> DeviceAssignmentsCubit::init(
    bool deviceInterfaceSelected, std::optional<QString> deviceInterfaceId)
{
    QPointer self(this);
    if (deviceInterfaceSelected && deviceInterfaceId && !deviceInterfaceId->isEmpty()) {
        auto reading = readLineAfterFirstPicture(*deviceInterfaceId);
        co_await std::move(reading);
    }
    if (self)
        foundation::fireAndForget(self->loadAllDeviceInterfaces(), QStringLiteral("device assignment lines"));
}

// A line of a large installation takes milliseconds to gather from the caches: the page that opens with it
// shows its first picture before, without a line.
QCoro::Task<> DeviceAssignmentsCubit::readLineAfterFirstPicture(QString deviceInterfaceId)
{
    QPointer self(this);
    setReadingLine(true);
    // Suspending gives the event loop a turn, in which the state with `readingLine` set can be
    // drawn before the read begins.
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    if (!self)
        co_return;
    // The failure is held back as a value so that `readingLine` can be taken back before it is
    // thrown on; otherwise a failed read would leave the flag set.
    auto selecting = foundation::attempt(selectDeviceInterface(std::move(deviceInterfaceId)));
    const foundation::Attempt<std::monostate> selected = co_await std::move(selecting);
    if (!self)
        co_return;
    // After a successful read the flag is already down and this emits nothing; it matters when the
    // read failed.
    setReadingLine(false);
    if (selected.failed())
        std::rethrow_exception(selected.error);
}

void DeviceAssignmentsCubit::setReadingLine(bool reading)
{
    // Without a change no state is emitted, so callers needn't check first.
    if (state().readingLine == reading)
        return;
    DeviceAssignmentsState next = state();
    next.readingLine = reading;
    emit(std::move(next));
}

// A single line is selected without a choice by the user, and `deviceInterfacesCount` then stays
// as it was. With none or several, just the count is published.
QCoro::Task<> DeviceAssignmentsCubit::loadAllDeviceInterfaces()
{
    QPointer self(this);
    const auto deviceInterfaces = m_deviceInterfaces;
    auto reading = deviceInterfaces->findAll();
    const foundation::OrderedSet<domain::DeviceInterface> all = co_await std::move(reading);
    if (!self)
        co_return;
    if (all.size() == 1) {
        auto selecting = self->selectDeviceInterface(all.values().front().id());
        co_await std::move(selecting);
        co_return;
    }
    DeviceAssignmentsState next = self->state();
    next.deviceInterfacesCount = static_cast<int>(all.size());
    self->emit(std::move(next));
}

// Reads a line and publishes all its lists in one state. With `noReset` the selection and autoplay
// survive, which the refresh after a change of the buildings relies on.
QCoro::Task<> DeviceAssignmentsCubit::selectDeviceInterface(QString deviceInterfaceId, bool noReset)
{
    QPointer self(this);
    const quint64 generation = ++m_loadGeneration;
    auto reading = readLine(
        LineSources { m_buildings, m_physicalDevices, m_logicalDevices, m_virtualLights, m_deviceInterfaces },
        deviceInterfaceId);
    LineDevices line = co_await std::move(reading);
    // A later call has raised the number, so this result is outdated and neither the state nor
    // `m_placedIds` may take it.
    if (!self || generation != self->m_loadGeneration)
        co_return;
    // Set together with the lists it was used for, so the next publication is compared with what
    // the page really shows.
    self->m_placedIds = std::move(line.placed);
    // Copied after the read, so a selection made while it ran isn't overwritten by an older one.
    DeviceAssignmentsState next = self->state();
    next.lights = std::move(line.lights);
    next.sensors = std::move(line.sensors);
    next.switches = std::move(line.switches);
    next.assignedDevices = std::move(line.assigned);
    next.logicalLights = std::move(line.logicalLights);
    next.logicalSwitches = std::move(line.logicalSwitches);
    if (!noReset) {
        next.selectedDevices = {};
        next.autoplayActive = false;
    }
    next.selectedDeviceInterface = std::move(line.deviceInterface);
    next.readingLine = false;
    self->emit(std::move(next));
}

void DeviceAssignmentsCubit::onBuildingsPublished()
{
    // Without a line nothing of the buildings is shown: the walk over every position is left out.
    if (!state().selectedDeviceInterface && !state().hasPhysicalDevices())
        return;
    // Of the buildings the page shows only which devices are placed: a publication that places or frees
    // none (a rename) keeps the line, whose read took tens of milliseconds in a large installation.
    const Ids placed = m_buildings->placedDeviceIds();
    if (m_placedIds == placed)
        return;
    // Stored before the new read starts, so a second publication with the same ids returns above
    // and starts no further read.
    m_placedIds = placed;
    if (const auto& line = state().selectedDeviceInterface)
        foundation::fireAndForget(
            selectDeviceInterface(line->id(), true), QStringLiteral("device assignment line"));
    // Doesn't wait for the read just started: devices placed now leave their lists right away. It
    // is also the whole update when devices are shown without a selected line.
    updateAssignedDevices(placed);
}

// Moves devices one way, from the unplaced lists to `assignedDevices`. A device freed from its
// position isn't taken back here; that needs the full read of the line.
void DeviceAssignmentsCubit::updateAssignedDevices(const Ids& placed)
{
    const domain::PhysicalDeviceSet devices = state().devices();
    if (devices.isEmpty())
        return;
    DeviceAssignmentsState next = state();
    next.lights = unplacedOf(state().lights, placed);
    next.sensors = unplacedOf(state().sensors, placed);
    next.switches = unplacedOf(state().switches, placed);
    for (const domain::PhysicalDeviceValue& device : devices) {
        if (isPlaced(device, placed))
            next.assignedDevices.insert(device);
    }
    emit(std::move(next));
}

// Toggles a device. In single select mode a new device replaces the selection, else it joins it;
// tapping a selected one removes just that one. Either way autoplay ends, since the selection is
// now made by hand.
void DeviceAssignmentsCubit::selectPhysicalDevice(const domain::PhysicalDeviceValue& device)
{
    const bool selected = state().selectedDevices.contains(device);
    if (!selected)
        clearFloorPlanSelection();
    // Copied after the floor plan event, so that a change its listeners make to this state isn't
    // undone by the emit below.
    DeviceAssignmentsState next = state();
    if (selected)
        next.selectedDevices.remove(device);
    else if (next.isSingleSelectMode)
        next.selectedDevices = PhysicalDeviceSet { device };
    else
        next.selectedDevices.insert(device);
    next.autoplayActive = false;
    emit(std::move(next));
}

void DeviceAssignmentsCubit::clearDeviceSelection()
{
    DeviceAssignmentsState next = state();
    next.selectedDevices = {};
    next.autoplayActive = false;
    emit(std::move(next));
}

QCoro::Task<> DeviceAssignmentsCubit::onDevicePositionTapped(domain::DevicePosition position)
{
    return onTapped(domain::StructureType::devicePosition, position.id());
}

// Runs one assignment at a time; a tap during a running one is dropped, not queued. The task
// completes normally for a dropped tap, so the caller can't tell it from a finished one.
QCoro::Task<> DeviceAssignmentsCubit::onTapped(domain::StructureType type, QString id)
{
    if (m_busy)
        co_return;
    m_busy = true;
    QPointer self(this);
    std::exception_ptr failure;
    try {
        auto assigning = assignDevices(type, id);
        co_await std::move(assigning);
    } catch (...) {
        // Kept until `m_busy` is down again; thrown straight on, a failed write would block every
        // later tap.
        failure = std::current_exception();
    }
    if (!self)
        co_return;
    self->m_busy = false;
    if (failure)
        std::rethrow_exception(failure);
    // Comes after a completed assignment only, so a failed one leaves autoplay at its device.
    if (self->state().autoplayActive)
        self->configureAutoplayAfterRoomAssignment();
}

// Works on single logical ids, unlike the lists: of a selected device with the ids {a, b}, b
// placed, a is still a candidate. The logical device repository then decides, and an id it doesn't
// hold isn't placed.
Ids DeviceAssignmentsCubit::logicalIdsToPlace() const
{
    const Ids& placed = m_buildings->placedDeviceIds();
    Ids candidates;
    for (const domain::PhysicalDeviceValue& device : state().selectedDevices) {
        for (const QString& id : device->logicalDeviceIds()) {
            if (!placed.contains(id))
                candidates.insert(id);
        }
    }
    Ids ids;
    for (const domain::LogicalDeviceValue& device : m_logicalDevices->getByIds(candidates))
        ids.insert(device->id());
    return ids;
}

QCoro::Task<> DeviceAssignmentsCubit::assignDevices(domain::StructureType type, QString id)
{
    QPointer self(this);
    // Fixed before the write, so a selection changed meanwhile doesn't alter what is placed.
    const Ids ids = logicalIdsToPlace();
    // Nothing left to place writes nothing: a room would get an empty virtual position.
    if (!ids.isEmpty()) {
        std::function<domain::Building(const domain::Building&)> change;
        if (type == domain::StructureType::devicePosition) {
            // The check runs inside the change, on the very building that is about to be altered,
            // and not on an earlier reading of it. The ids are captured by value because the
            // function may run after this point.
            change = [id, ids](const domain::Building& building) {
                checkPositionIsFree(building, id);
                return building.addDevicesToPosition(id, ids);
            };
        } else {
            // Any type other than a device position is handled as a room, so `id` must then be a
            // room's id.
            change
                = [id, ids](const domain::Building& building) { return building.addDevicesToRoom(id, ids); };
        }
        const auto buildings = m_buildings;
        auto writing = buildings->handleUpdate(id, std::move(change));
        co_await std::move(writing);
    }
    if (!self)
        co_return;
    DeviceAssignmentsState next = self->state();
    // Reached also when nothing was left to place, but not after a failed write, whose exception
    // leaves the selection as it is for another try.
    next.selectedDevices = {};
    self->emit(std::move(next));
}

// Keeps the index rather than the device: once the placed device has left the list, the same index
// points at the one after it. From A, B, C with index 1, placing B leaves A, C and selects C;
// placing C at index 2 leaves two entries, and 2 wraps to 0, which is A.
void DeviceAssignmentsCubit::configureAutoplayAfterRoomAssignment()
{
    const PhysicalDeviceSet list = state().autoplayDevices();
    if (list.isEmpty()) {
        setAutoplay(false);
        return;
    }
    selectOnly(list, wrapped(state().autoplayIndex, static_cast<int>(list.size())));
}

// The index must lie within the list; callers wrap it or pass 0, after making sure that the list
// isn't empty.
void DeviceAssignmentsCubit::selectOnly(const PhysicalDeviceSet& list, int index)
{
    DeviceAssignmentsState next = state();
    next.selectedDevices = PhysicalDeviceSet { list.values().at(static_cast<std::size_t>(index)) };
    next.autoplayIndex = index;
    emit(std::move(next));
}

// Starts at the first device, or stops. Both ways drop the current selection and set the index to
// 0; turning on with nothing to play ends up as off.
void DeviceAssignmentsCubit::setAutoplay(bool on)
{
    const PhysicalDeviceSet list = state().autoplayDevices();
    const bool turnsOn = on && !list.isEmpty();
    DeviceAssignmentsState next = state();
    next.selectedDevices = {};
    if (turnsOn) {
        next.selectedDevices.insert(list.values().front());
        clearFloorPlanSelection();
    }
    next.autoplayActive = turnsOn;
    next.autoplayIndex = 0;
    emit(std::move(next));
}

// Moves the selection round the list in both directions. With 3 devices, `prev` from index 0 gives
// 2 and `next` from 2 gives 0. Does nothing while autoplay is off, and turns it off when the list
// has run empty.
void DeviceAssignmentsCubit::updateAutoplayIndex(AutoplayUpdateIndex step)
{
    if (!state().autoplayActive)
        return;
    clearFloorPlanSelection();
    const PhysicalDeviceSet list = state().autoplayDevices();
    if (list.isEmpty()) {
        setAutoplay(false);
        return;
    }
    const int count = static_cast<int>(list.size());
    const int index = state().autoplayIndex;
    switch (step) {
    case AutoplayUpdateIndex::prev:
        selectOnly(list, wrapped(index - 1, count));
        break;
    case AutoplayUpdateIndex::zero:
        selectOnly(list, 0);
        break;
    case AutoplayUpdateIndex::next:
        selectOnly(list, wrapped(index + 1, count));
        break;
    }
}

void DeviceAssignmentsCubit::clearFloorPlanSelection()
{
    m_eventBus->fire(SetSelectionFloorPlanEvent(Ids {}));
}

// Adds a position without devices to the room. An unknown room ends the task quietly, with nothing
// written.
QCoro::Task<> DeviceAssignmentsCubit::addDevicePosition(
    QString roomId, QPointF point, domain::DeviceType type)
{
    const std::optional<domain::Room> room = m_buildings->getRoomById(roomId);
    if (!room || room->id() != roomId)
        co_return;
    const QPointF origin = room->origin();
    // Turns a point within the room into building coordinates and flips its y axis, as the point
    // counts from the opposite edge. With the origin (100, 50), a room height of 400 and the point
    // (30, 100), x is 100 + 30 = 130 and y is 50 + 400 - 100 = 350.
    const QPointF pos(origin.x() + point.x(), origin.y() + room->size().y() - point.y());
    const domain::DevicePosition position(QString(), pos, Ids {}, 0, domain::DeviceTypeInfo::generic(type));
    const auto buildings = m_buildings;
    auto writing = buildings->handleUpdate(roomId, [roomId, position](const domain::Building& building) {
        return building.addDevicePosition(roomId, position);
    });
    co_await std::move(writing);
}

// An unknown position and one without devices both give an empty set.
foundation::OrderedSet<domain::LogicalDeviceValue> DeviceAssignmentsCubit::getLogicalDevicesOfDevicePosition(
    const QString& positionId) const
{
    const std::optional<domain::DevicePosition> position = findDevicePosition(positionId);
    if (!position)
        return {};
    return m_logicalDevices->getByIds(position->deviceIds());
}

std::optional<domain::DevicePosition> DeviceAssignmentsCubit::findDevicePosition(
    const QString& positionId) const
{
    return m_buildings->getDevicePositionById(positionId);
}

QCoro::Task<> DeviceAssignmentsCubit::triggerDaliBroadcast(domain::DeviceInterface deviceInterface, bool on)
{
    // The first two parameters stay unset, so the broadcast carries the on state and no other
    // light value.
    const domain::LightParameter onlyOnState(std::nullopt, std::nullopt, domain::OnState { on });
    const auto adapter = m_deviceInterfaceAdapter;
    auto sending = adapter->broadcastLightParameter(std::move(deviceInterface), onlyOnState, false);
    co_await std::move(sending);
}

} // namespace app
