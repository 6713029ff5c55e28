/*
 * Decides what a tapped position opens by narrowing step by step: the stored position, its first
 * device, that device's groups and last the device itself. It just reads the repositories and
 * emits no state.
 */
#include "application/light_management/dashboard/dashboard_floor_plan_cubit.h"

namespace app {

DashboardFloorPlanCubit::DashboardFloorPlanCubit(std::shared_ptr<domain::BuildingRepository> buildings,
    std::shared_ptr<domain::GroupRepository> groups,
    std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices)
    : foundation::Cubit<bool>(false)
    , m_buildings(std::move(buildings))
    , m_groups(std::move(groups))
    , m_logicalDevices(std::move(logicalDevices))
{
}

std::optional<DashboardFloorPlanCubit::TapTarget> DashboardFloorPlanCubit::handleFloorPlanTapEvent(
    const QString& devicePositionId) const
{
    const std::optional<domain::DevicePosition> position
        = m_buildings->getDevicePositionById(devicePositionId);
    if (!position || position->info().type() != domain::DeviceType::light || position->deviceIds().isEmpty())
        return std::nullopt;
    // The check above rules out an empty set, so `begin()` is valid. Further devices are ignored:
    // with a first device in no group, a grouped second one changes nothing.
    const QString& deviceId = *position->deviceIds().begin();
    const foundation::OrderedSet<domain::Group> groups = m_groups->getByDeviceId(deviceId);
    if (!groups.isEmpty())
        return TapTarget::left(*groups.begin());
    const std::optional<domain::LogicalDeviceValue> light = m_logicalDevices->getById(deviceId);
    if (!light)
        return std::nullopt;
    return TapTarget::right(*light);
}

} // namespace app
