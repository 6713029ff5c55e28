#pragma once

#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "foundation/containers/either.h"
#include "foundation/state/cubit.h"

#include <memory>
#include <optional>

namespace app {

// Answers what a tap on a light position of the dashboard's floor plan opens, from what the repositories
// hold. Its state carries nothing.
class DashboardFloorPlanCubit : public foundation::Cubit<bool>
{
public:
    // Neither side is a failure: the group of the tapped light, or the light itself when it is in none.
    using TapTarget = foundation::Either<domain::Group, domain::LogicalDeviceValue>;

    DashboardFloorPlanCubit(std::shared_ptr<domain::BuildingRepository> buildings,
        std::shared_ptr<domain::GroupRepository> groups,
        std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices);

    // By the position's first device: its first group in the repository's order, else the logical light;
    // none for a position that holds no light, has no devices or is not stored.
    std::optional<TapTarget> handleFloorPlanTapEvent(const QString& devicePositionId) const;

private:
    std::shared_ptr<domain::BuildingRepository> m_buildings;
    std::shared_ptr<domain::GroupRepository> m_groups;
    std::shared_ptr<domain::LogicalDeviceRepository> m_logicalDevices;
};

} // namespace app
