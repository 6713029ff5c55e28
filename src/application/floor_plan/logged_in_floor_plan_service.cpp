#include "application/floor_plan/logged_in_floor_plan_service.h"

#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_slice.h"
#include "misc/state_listeners.h"
#include "misc/value_listeners.h"

#include <QScopeGuard>

#include <QHash>

namespace app {

LoggedInFloorPlanService::LoggedInFloorPlanService(
    std::shared_ptr<domain::BuildingRepository> buildingRepository,
    std::shared_ptr<domain::LogicalDeviceRepository> logicalDeviceRepository,
    std::shared_ptr<domain::PhysicalDeviceRepository> physicalDeviceRepository,
    std::shared_ptr<domain::GroupRepository> groupRepository,
    std::shared_ptr<domain::StructureGroupRelations> structureGroupRelations,
    std::shared_ptr<StructureNotifier> structureNotifier)
    : m_buildingRepository(std::move(buildingRepository))
    , m_logicalDeviceRepository(std::move(logicalDeviceRepository))
    , m_physicalDeviceRepository(std::move(physicalDeviceRepository))
    , m_groupRepository(std::move(groupRepository))
    , m_structureGroupRelations(std::move(structureGroupRelations))
    , m_structureNotifier(std::move(structureNotifier))
{
    foundation::listenToState(listeners(), *m_structureGroupRelations,
        [this](const domain::RoomGroups& relations) { onUpdate(relations); });
    foundation::listenToValue(
        listeners(), *m_structureNotifier, [](const StructureState& state) { return state.floorId; },
        [this](const QString& floorId) { onNewSelection(floorId); });
    foundation::listenToValue(
        listeners(), *m_structureNotifier, [](const StructureState& state) { return state.focusedId; },
        [this](const QString& focusedId) { onNewFocus(focusedId); });
}

foundation::SharedValue<FloorPlanRoom::Groups> LoggedInFloorPlanService::groupsOfRoom(
    const domain::Room& room) const
{
    if (const domain::SharedGroups* related = m_structureGroupRelations->findGroups(room.id()))
        return *related;
    // A room the relations do not list yet (just created, say) gets its groups by the same rule from the
    // groups held now: those with a device on one of its positions.
    return m_groupRepository->getByDeviceIds(room.deviceIds());
}

foundation::OrderedSet<FloorPlanDevice> LoggedInFloorPlanService::devicesAt(
    const domain::DevicePosition& position) const
{
    foundation::OrderedSet<FloorPlanDevice> out;
    for (const domain::LogicalDeviceValue& device : m_logicalDeviceRepository->getByIds(position.deviceIds()))
        out.insert(getDevice(device));
    return out;
}

FloorPlanDevice LoggedInFloorPlanService::getDevice(const domain::LogicalDeviceValue& device) const
{
    // A sensor's groups are those of every input of the same physical sensor.
    const foundation::OrderedSet<QString> ids = device.is<domain::BasicSensor>()
        ? m_physicalDeviceRepository->getAllLogicalIdsFromPhysicalSensorByLogicalIds(device->id())
        : foundation::OrderedSet<QString> { device->id() };
    FloorPlanDevice out;
    out.id = device->id();
    out.groups = m_groupRepository->sharedGroupsOf(ids);
    if (const auto* light = device.as<domain::Light>())
        out.lightType = light->lightType();
    return out;
}

void LoggedInFloorPlanService::onUpdate(const domain::RoomGroups& relations)
{
    // Rooms made before the change would keep their old groups: the fill under way starts again.
    if (m_fillingFloorId)
        onNewSelection(*m_fillingFloorId);
    if (value().rooms.isEmpty())
        return;
    // The relations list every room of the installation, the plan a floor's: one pass over them.
    QHash<QString, const domain::Room*> roomsWithGeometry;
    for (const auto& [room, groups] : relations) {
        if (!room.geometry().corners().isEmpty() && !roomsWithGeometry.contains(room.id()))
            roomsWithGeometry.insert(room.id(), &room);
    }
    FloorPlanRooms next;
    next.focusedId = value().focusedId;
    for (const FloorPlanRoom& shown : value().rooms) {
        if (const domain::Room* fresh = roomsWithGeometry.value(shown.id))
            next.rooms.insert(getFloorPlanRoom(*fresh));
    }
    // A publication that changed nothing on this floor (a building renamed, say) leaves the plan as it is.
    if (next == value())
        return;
    setValue(std::move(next));
}

void LoggedInFloorPlanService::onNewSelection(const QString& floorId)
{
    const std::optional<domain::Floor> floor = m_buildingRepository->getFloorById(floorId);
    if (!floor)
        return;
    m_fillingFloorId = floorId;
    foundation::fireAndForget(fillFloor(floor->rooms(), ++m_fillGeneration), QStringLiteral("floor plan"));
}

// The rooms of a large floor with their lights took milliseconds in one turn (a dashboard's first plan, a
// change of floor). A small floor is made at once; the focus is the one held when the rooms are whole.
QCoro::Task<> LoggedInFloorPlanService::fillFloor(QList<domain::Room> rooms, int generation)
{
    const foundation::LifetimeToken::Guard alive = m_lifetime.guard();
    // A fill that fails leaves no floor in the making behind: a plan waiting for it would wait for ever.
    const auto ended = qScopeGuard([&] {
        if (alive.alive() && generation == m_fillGeneration)
            m_fillingFloorId.reset();
    });
    foundation::TimeSlice slice;
    FloorPlanRooms next;
    for (const domain::Room& room : rooms) {
        next.rooms.insert(getFloorPlanRoom(room));
        co_await slice.pause();
        if (!alive.alive() || isDisposed() || generation != m_fillGeneration)
            co_return;
    }
    m_fillingFloorId.reset();
    next.focusedId = value().focusedId;
    setValue(std::move(next));
}

void LoggedInFloorPlanService::onNewFocus(const QString& focusedId)
{
    FloorPlanRooms next = value();
    next.focusedId = focusedId;
    setValue(std::move(next));
}

} // namespace app
