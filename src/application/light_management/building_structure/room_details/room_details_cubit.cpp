/*
 * Keeps the details of one room current by reading them again after a publication of the buildings
 * or the logical devices. Both listeners lead to the same coroutine, which takes the room and its
 * logical devices at once, then waits for the physical devices and the virtual lights to count
 * them by type. The room id lives in the state itself, so each published state must carry the same
 * id for the next read to find the room.
 */
#include "application/light_management/building_structure/room_details/room_details_cubit.h"

#include "foundation/async/fire_and_forget.h"
#include "misc/state_listeners.h"

#include <QPointer>

namespace app {

RoomDetailsCubit::RoomDetailsCubit(std::shared_ptr<domain::BuildingRepository> buildings,
    std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
    std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
    std::shared_ptr<domain::VirtualLightRepository> virtualLights, const QString& roomId)
    : BlocListenersMixin(RoomDetailsState { .room = domain::Room::empty(roomId) })
    , m_buildings(std::move(buildings))
    , m_logicalDevices(std::move(logicalDevices))
    , m_physicalDevices(std::move(physicalDevices))
    , m_virtualLights(std::move(virtualLights))
{
    foundation::listenToState(listeners(), *m_buildings, [this](const auto&) { onPublication(); });
    foundation::listenToState(listeners(), *m_logicalDevices, [this](const auto&) { onPublication(); });
}

std::optional<domain::Floor> RoomDetailsCubit::getFloorOfRoom(const domain::Room& room) const
{
    if (!m_buildings->getRoomById(room.id()))
        return std::nullopt;
    return m_buildings->getFloorById(room.id());
}

void RoomDetailsCubit::onPublication()
{
    foundation::fireAndForget(onUpdate(), QStringLiteral("room details"));
}

QCoro::Task<> RoomDetailsCubit::onUpdate()
{
    QPointer self(this);
    // Each read takes the next number; a read that resumes and finds a higher one was overtaken
    // and publishes nothing.
    const quint64 generation = ++m_generation;
    const std::optional<domain::Room> room = m_buildings->getRoomById(state().room.id());
    if (!room || room->id() != state().room.id())
        co_return;
    const foundation::OrderedSet<QString> ids = room->deviceIds();
    foundation::OrderedSet<domain::LogicalDeviceValue> devices = m_logicalDevices->getDevices(ids);
    // The local shared pointers keep the repositories alive while the coroutine is suspended, even
    // if the cubit is destroyed meanwhile.
    const auto physicalDevices = m_physicalDevices;
    const auto virtualLights = m_virtualLights;
    auto mapping = physicalDevices->getMappedDevicesOfSelectedDevices(ids);
    const domain::PhysicalDeviceRepository::MappedDevices mapped = co_await std::move(mapping);
    auto findingVirtual = virtualLights->findByIds(ids);
    const auto virtualFound = co_await std::move(findingVirtual);
    if (!self || generation != self->m_generation)
        co_return;
    // A type missing from the map counts as 0. With 3 physical lights and 2 virtual ones the light
    // entry below becomes 3 + 2 = 5.
    const auto countOf = [&mapped](domain::DeviceType type) {
        const auto* devicesOfType = mapped.find(type);
        return devicesOfType ? static_cast<int>(devicesOfType->size()) : 0;
    };
    emit(RoomDetailsState {
        .room = *room,
        .devices = std::move(devices),
        .separatedDevicesCountMap = {
            { domain::DeviceType::light, countOf(domain::DeviceType::light) + static_cast<int>(virtualFound.size()) },
            { domain::DeviceType::basicSensor, countOf(domain::DeviceType::basicSensor) },
            { domain::DeviceType::basicSwitch, countOf(domain::DeviceType::basicSwitch) },
        },
    });
}

} // namespace app
