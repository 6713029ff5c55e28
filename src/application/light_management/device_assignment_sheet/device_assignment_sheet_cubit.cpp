/*
 * Follows one stored device position and works out which devices sit on it and what carries them.
 * A change of the position starts a read of all physical devices and virtual lights, which are
 * then matched to the position's logical devices by id. The two edits don't touch the state: they
 * hand the building repository a change, and the state follows once the changed position is
 * published.
 */
#include "application/light_management/device_assignment_sheet/device_assignment_sheet_cubit.h"

#include "foundation/async/fire_and_forget.h"
#include "misc/value_listeners.h"

#include <QPointer>

namespace app {

DeviceAssignmentSheetCubit::DeviceAssignmentSheetCubit(std::shared_ptr<domain::BuildingRepository> buildings,
    std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
    std::shared_ptr<domain::VirtualLightRepository> virtualLights,
    std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices, QString devicePositionId)
    : BlocListenersMixin(DeviceAssignmentSheetState { .devicePositionId = std::move(devicePositionId) })
    , m_buildings(std::move(buildings))
    , m_physicalDevices(std::move(physicalDevices))
    , m_virtualLights(std::move(virtualLights))
    , m_logicalDevices(std::move(logicalDevices))
{
    foundation::listenToNullableValue(
        listeners(), *m_buildings, [this](const auto&) { return getDevicePosition(); },
        [this](const std::optional<domain::DevicePosition>& position) {
            // A deleted position arrives here as an empty value and starts no read.
            if (position)
                foundation::fireAndForget(onUpdate(*position), QStringLiteral("device assignment sheet"));
        });
}

std::optional<domain::DevicePosition> DeviceAssignmentSheetCubit::getDevicePosition() const
{
    std::optional<domain::DevicePosition> position
        = m_buildings->getDevicePositionById(state().devicePositionId);
    // A position with another id than the one asked for counts as not stored.
    if (position && position->id() != state().devicePositionId)
        return std::nullopt;
    return position;
}

QCoro::Task<> DeviceAssignmentSheetCubit::deleteDevicePosition()
{
    const QString id = state().devicePositionId;
    const auto buildings = m_buildings;
    auto writing = buildings->handleUpdate(
        id, [id](const domain::Building& building) { return building.removeDevicePosition(id); });
    co_await std::move(writing);
}

QCoro::Task<> DeviceAssignmentSheetCubit::deleteDeviceFromDevicePosition(domain::PhysicalDeviceValue device)
{
    const QString id = state().devicePositionId;
    // With the ids {a, b} on the device both leave the position in one write, so no half of the
    // device stays behind.
    const foundation::OrderedSet<QString> ids = device->logicalDeviceIds();
    const auto buildings = m_buildings;
    auto writing = buildings->handleUpdate(id,
        [id, ids](const domain::Building& building) { return building.removeDevicesFromPosition(id, ids); });
    co_await std::move(writing);
}

QCoro::Task<> DeviceAssignmentSheetCubit::onUpdate(domain::DevicePosition position)
{
    QPointer self(this);
    // Numbers the reads, so that one resuming after a newer one started can tell and give up.
    const quint64 generation = ++m_generation;
    const auto physicalDevices = m_physicalDevices;
    const auto virtualLights = m_virtualLights;
    auto finding = physicalDevices->findAll();
    domain::PhysicalDeviceSet carriers = co_await std::move(finding);
    auto findingVirtual = virtualLights->findAll();
    const foundation::OrderedSet<domain::VirtualLight> virtualFound = co_await std::move(findingVirtual);
    if (!self || generation != self->m_generation)
        co_return;
    for (const domain::VirtualLight& light : virtualFound)
        carriers.insert(domain::PhysicalDeviceValue(light));
    // Copied after the waits, so it builds on the current state and not on the one from the start
    // of the read.
    DeviceAssignmentSheetState next = self->state();
    next.devices = self->m_logicalDevices->getByIds(position.deviceIds());
    next.physicalDeviceMap = {};
    for (const domain::LogicalDeviceValue& device : next.devices) {
        // The first carrier in the set's order wins and ends the search, so a logical device gets
        // at most one entry; one that nothing carries gets none and still stays in `devices`.
        for (const domain::PhysicalDeviceValue& carrier : carriers) {
            if (carrier->logicalDeviceIds().contains(device->id())) {
                next.physicalDeviceMap.insert(device->id(), carrier);
                break;
            }
        }
    }
    self->emit(std::move(next));
}

} // namespace app
