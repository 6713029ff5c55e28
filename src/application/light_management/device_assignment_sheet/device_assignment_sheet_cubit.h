#pragma once

#include "application/light_management/device_assignment_sheet/device_assignment_sheet_state.h"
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

// The devices of one device position for its sheet. The state follows the stored position whenever it
// changes (a read superseded by a newer one publishes nothing); a deleted position keeps the last state.
// Both edits fail to their caller with the building repository's DomainErrorException.
class DeviceAssignmentSheetCubit : public BlocListenersMixin<foundation::Cubit<DeviceAssignmentSheetState>>
{
public:
    DeviceAssignmentSheetCubit(std::shared_ptr<domain::BuildingRepository> buildings,
        std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
        std::shared_ptr<domain::VirtualLightRepository> virtualLights,
        std::shared_ptr<domain::LogicalDeviceRepository> logicalDevices, QString devicePositionId);

    // The stored position; none once it was deleted.
    std::optional<domain::DevicePosition> getDevicePosition() const;
    QCoro::Task<> deleteDevicePosition();
    // Takes every logical id of the device off the position.
    QCoro::Task<> deleteDeviceFromDevicePosition(domain::PhysicalDeviceValue device);

private:
    QCoro::Task<> onUpdate(domain::DevicePosition position);

    std::shared_ptr<domain::BuildingRepository> m_buildings;
    std::shared_ptr<domain::PhysicalDeviceRepository> m_physicalDevices;
    std::shared_ptr<domain::VirtualLightRepository> m_virtualLights;
    std::shared_ptr<domain::LogicalDeviceRepository> m_logicalDevices;
    quint64 m_generation = 0;
};

} // namespace app
