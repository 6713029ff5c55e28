#pragma once

#include "application/floor_plan/floor_plan_service.h"
#include "application/light_management/structure_filter/structure_notifier.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/group/group_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/structure_group_relations/structure_group_relations.h"
#include "foundation/async/lifetime_token.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace app {

// The floor-plan service of a controller session: follows the current floor and focused room of the
// structure notifier, fills each position with the logical devices assigned to it, their groups and light
// types, and rebuilds the rooms when the rooms' groups change. A large floor's rooms are made a few
// milliseconds a turn and published once whole. It does not own what it is given.
class LoggedInFloorPlanService : public FloorPlanService
{
public:
    LoggedInFloorPlanService(std::shared_ptr<domain::BuildingRepository> buildingRepository,
        std::shared_ptr<domain::LogicalDeviceRepository> logicalDeviceRepository,
        std::shared_ptr<domain::PhysicalDeviceRepository> physicalDeviceRepository,
        std::shared_ptr<domain::GroupRepository> groupRepository,
        std::shared_ptr<domain::StructureGroupRelations> structureGroupRelations,
        std::shared_ptr<StructureNotifier> structureNotifier);

    bool isFilling() const override { return m_fillingFloorId.has_value(); }

protected:
    foundation::SharedValue<FloorPlanRoom::Groups> groupsOfRoom(const domain::Room& room) const override;
    foundation::OrderedSet<FloorPlanDevice> devicesAt(const domain::DevicePosition& position) const override;

private:
    FloorPlanDevice getDevice(const domain::LogicalDeviceValue& device) const;
    void onUpdate(const domain::RoomGroups& relations);
    void onNewSelection(const QString& floorId);
    QCoro::Task<> fillFloor(QList<domain::Room> rooms, int generation);
    void onNewFocus(const QString& focusedId);

    std::shared_ptr<domain::BuildingRepository> m_buildingRepository;
    std::shared_ptr<domain::LogicalDeviceRepository> m_logicalDeviceRepository;
    std::shared_ptr<domain::PhysicalDeviceRepository> m_physicalDeviceRepository;
    std::shared_ptr<domain::GroupRepository> m_groupRepository;
    std::shared_ptr<domain::StructureGroupRelations> m_structureGroupRelations;
    std::shared_ptr<StructureNotifier> m_structureNotifier;
    // The floor whose rooms are being made, and the fill's number: a newer fill overtakes it.
    std::optional<QString> m_fillingFloorId;
    int m_fillGeneration = 0;
    foundation::LifetimeToken m_lifetime;
};

} // namespace app
