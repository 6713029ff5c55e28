#pragma once

#include "application/light_management/device_interfaces_management/device_assignments/remove_from_room/remove_from_room_state.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/physical_device/virtual_light_repository.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace app {

// The devices of one room, read again on every publication of the buildings while the room is stored (a
// load superseded by a newer one publishes nothing), and their removal from the room. A failed removal
// fails to the caller and keeps the selection.
class RemoveFromRoomCubit : public BlocListenersMixin<foundation::Cubit<RemoveFromRoomState>>
{
public:
    RemoveFromRoomCubit(std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
        std::shared_ptr<domain::VirtualLightRepository> virtualLights,
        std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
        std::shared_ptr<domain::BuildingRepository> buildings, domain::Room room);

    void selectPhysicalDevice(const domain::PhysicalDeviceValue& device);
    // Takes every logical id of the selected devices off the room's positions; the positions stay.
    QCoro::Task<> removeDevices();

private:
    QCoro::Task<> loadDevices(domain::Room room);
    void onBuildingsPublished();

    std::shared_ptr<domain::PhysicalDeviceRepository> m_physicalDevices;
    std::shared_ptr<domain::VirtualLightRepository> m_virtualLights;
    std::shared_ptr<domain::LogicalDeviceRepository> m_logicalDevices;
    std::shared_ptr<domain::BuildingRepository> m_buildings;
    quint64 m_loadGeneration = 0;
};

} // namespace app
