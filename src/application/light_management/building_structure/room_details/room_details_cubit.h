#pragma once

#include "application/light_management/building_structure/room_details/room_details_state.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "domain/light_management/building_structure/building_repository/building_repository.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/physical_device/virtual_light_repository.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

namespace app {

// The details of one room for its tile, read again whenever the buildings or the logical devices are
// published; a room no longer stored keeps its last details. When reads overlap, the latest publication's
// counts win; a failed read is logged and keeps the previous state.
class RoomDetailsCubit : public BlocListenersMixin<foundation::Cubit<RoomDetailsState>>
{
public:
    RoomDetailsCubit(std::shared_ptr<domain::BuildingRepository> buildings,
        std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices,
        std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
        std::shared_ptr<domain::VirtualLightRepository> virtualLights, const QString& roomId);

    // The floor that holds the room; none for a room no floor holds.
    std::optional<domain::Floor> getFloorOfRoom(const domain::Room& room) const;

private:
    void onPublication();
    QCoro::Task<> onUpdate();

    std::shared_ptr<domain::BuildingRepository> m_buildings;
    std::shared_ptr<domain::LogicalDeviceRepository> m_logicalDevices;
    std::shared_ptr<domain::PhysicalDeviceRepository> m_physicalDevices;
    std::shared_ptr<domain::VirtualLightRepository> m_virtualLights;
    quint64 m_generation = 0;
};

} // namespace app
