/*
 * Shows the devices of one room by type and removes the selected ones from it. The lists are
 * filled by loadDevices alone, which runs at construction and again when the building repository
 * publishes a state that still holds the room. A removal writes to that repository and then
 * updates only the selection and the removed devices. Loads can overlap, so each carries a
 * generation number and only the latest may publish.
 */
#include "application/light_management/device_interfaces_management/device_assignments/remove_from_room/remove_from_room_cubit.h"

#include "foundation/async/fire_and_forget.h"
#include "misc/state_listeners.h"

#include <QPointer>

namespace app {
namespace {

using Ids = foundation::OrderedSet<QString>;

domain::PhysicalDeviceSet ofType(
    const domain::PhysicalDeviceRepository::MappedDevices& mapped, domain::DeviceType type)
{
    // A type without devices has no entry in the map and becomes an empty set, so callers need no
    // null check.
    const domain::PhysicalDeviceSet* found = mapped.find(type);
    return found ? *found : domain::PhysicalDeviceSet {};
}

} // namespace

RemoveFromRoomCubit::RemoveFromRoomCubit(std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
    std::shared_ptr<domain::VirtualLightRepository> virtualLights,
    std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
    std::shared_ptr<domain::BuildingRepository> buildings, domain::Room room)
    : BlocListenersMixin(RemoveFromRoomState { .room = room })
    , m_physicalDevices(std::move(physicalDevices))
    , m_virtualLights(std::move(virtualLights))
    , m_logicalDevices(std::move(logicalDevices))
    , m_buildings(std::move(buildings))
{
    // The room is moved only here, after the state has received its own copy in the initializer
    // list; onBuildingsPublished relies on the id in that copy.
    foundation::fireAndForget(loadDevices(std::move(room)), QStringLiteral("devices of a room"));
    foundation::listenToState(listeners(), *m_buildings, [this](const auto&) { onBuildingsPublished(); });
}

void RemoveFromRoomCubit::onBuildingsPublished()
{
    // When the room is no longer stored, no load starts and the last lists stay in place.
    const std::optional<domain::Room> stored = m_buildings->getRoomById(state().room.id());
    if (stored && stored->id() == state().room.id())
        foundation::fireAndForget(loadDevices(*stored), QStringLiteral("devices of a room"));
}

QCoro::Task<> RemoveFromRoomCubit::loadDevices(domain::Room room)
{
    QPointer self(this);
    // Marks this load as the newest. If load 1 is still waiting when a publication starts load 2,
    // the member becomes 2, and load 1 finds 1 != 2 at the end and drops its result.
    const quint64 generation = ++m_loadGeneration;
    const auto physicalDevices = m_physicalDevices;
    const auto virtualLights = m_virtualLights;
    const auto logicalDevices = m_logicalDevices;
    // The room's ids don't tell physical from virtual devices, so the same set goes to both
    // repositories and the results are joined before they are sorted by type.
    const Ids ids = room.deviceIds();
    auto finding = physicalDevices->findByIds(ids);
    domain::PhysicalDeviceSet joined = co_await std::move(finding);
    auto findingVirtual = virtualLights->findByIds(ids);
    const foundation::OrderedSet<domain::VirtualLight> virtualFound = co_await std::move(findingVirtual);
    for (const domain::VirtualLight& light : virtualFound)
        joined.insert(domain::PhysicalDeviceValue(light));
    const auto mapped = domain::PhysicalDeviceRepository::getMappedDevices(joined);
    domain::PhysicalDeviceSet lights = ofType(mapped, domain::DeviceType::light);
    domain::PhysicalDeviceSet switches = ofType(mapped, domain::DeviceType::basicSwitch);
    auto readingLights = logicalDevices->findByIds(domain::PhysicalDevice::logicalDeviceIdsOf(lights));
    foundation::OrderedSet<domain::LogicalDeviceValue> logicalLights = co_await std::move(readingLights);
    auto readingSwitches = logicalDevices->findByIds(domain::PhysicalDevice::logicalDeviceIdsOf(switches));
    const foundation::OrderedSet<domain::LogicalDeviceValue> switchDevices
        = co_await std::move(readingSwitches);
    // Checked after the last await and before the first access to the cubit: it may be gone, or a
    // newer load may have taken over. A read that throws never gets here and leaves the state
    // unchanged.
    if (!self || generation != self->m_loadGeneration)
        co_return;
    // Copied only after the awaits, so that a selection made while the load was running is carried
    // over.
    RemoveFromRoomState next = self->state();
    next.room = std::move(room);
    next.lights = std::move(lights);
    next.sensors = ofType(mapped, domain::DeviceType::basicSensor);
    next.switches = std::move(switches);
    next.logicalLights = std::move(logicalLights);
    next.logicalSwitches = {};
    for (const domain::LogicalDeviceValue& device : switchDevices) {
        // The cast gives null for a logical device that isn't a BasicSwitch, and such a device is
        // skipped.
        if (const auto* pushButton = device.as<domain::BasicSwitch>())
            next.logicalSwitches.insert(*pushButton);
    }
    self->emit(std::move(next));
}

void RemoveFromRoomCubit::selectPhysicalDevice(const domain::PhysicalDeviceValue& device)
{
    RemoveFromRoomState next = state();
    // Works as a toggle: a device that could be removed was selected and is now deselected, any
    // other is added.
    if (!next.selectedDevices.remove(device))
        next.selectedDevices.insert(device);
    emit(std::move(next));
}

QCoro::Task<> RemoveFromRoomCubit::removeDevices()
{
    QPointer self(this);
    const QString roomId = state().room.id();
    // The building stores logical ids, so the selected physical devices are translated before the
    // write.
    const Ids ids = domain::PhysicalDevice::logicalDeviceIdsOf(state().selectedDevices);
    const auto buildings = m_buildings;
    auto writing = buildings->handleUpdate(roomId,
        [roomId, ids](const domain::Building& building) { return building.removeDevices(roomId, ids); });
    // A failed write throws here and reaches the caller, so the selection remains and the removal
    // can be tried again.
    co_await std::move(writing);
    if (!self)
        co_return;
    RemoveFromRoomState next = self->state();
    next.removedDevices = next.selectedDevices;
    next.selectedDevices = {};
    self->emit(std::move(next));
}

} // namespace app
