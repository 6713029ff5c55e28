/*
 * Looks the position up before writing, so an unknown id causes no write, and hands the repository
 * a function that derives the edited building from the one it is given.
 */
#include "application/light_management/device_interfaces_management/device_assignments/edit_device_position.h"

namespace app {

EditDevicePosition::EditDevicePosition(std::shared_ptr<domain::BuildingRepository> buildings)
    : m_buildings(std::move(buildings))
{
}

QCoro::Task<> EditDevicePosition::call(QString devicePositionId, domain::DeviceType type)
{
    // The local copy keeps the repository alive until the write has finished, even if this object
    // goes first.
    const auto buildings = m_buildings;
    if (!buildings->getDevicePositionById(devicePositionId))
        co_return;
    auto writing = buildings->handleUpdate(
        devicePositionId, [devicePositionId, type](const domain::Building& building) {
            return building.editDevicePosition(devicePositionId, type);
        });
    co_await std::move(writing);
}

} // namespace app
