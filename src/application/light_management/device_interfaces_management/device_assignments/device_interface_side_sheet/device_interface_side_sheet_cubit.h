#pragma once

#include "application/light_management/device_interfaces_management/device_assignments/device_interface_side_sheet/device_interface_side_sheet_state.h"
#include "domain/light_management/device_interface/device_interface_repository.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "domain/light_management/physical_device/virtual_light_repository.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace app {

// The lines of the DALI line side sheet, loaded once when it opens, with a search by MAC address. A
// search typed while the lines load applies to them when they arrive; a failed load leaves no lines and
// the error.
class DeviceInterfaceSideSheetCubit : public foundation::Cubit<DeviceInterfaceSideSheetState>
{
public:
    DeviceInterfaceSideSheetCubit(std::shared_ptr<domain::DeviceInterfaceRepository> deviceInterfaces,
        std::shared_ptr<domain::PhysicalDeviceRepository> physicalDevices,
        std::shared_ptr<domain::VirtualLightRepository> virtualLights);

    void applyDeviceInterfaceFilter(const QString& text);

private:
    QCoro::Task<> loadDeviceInterfaces();
    QCoro::Task<> readLines();

    std::shared_ptr<domain::DeviceInterfaceRepository> m_deviceInterfaces;
    std::shared_ptr<domain::PhysicalDeviceRepository> m_physicalDevices;
    std::shared_ptr<domain::VirtualLightRepository> m_virtualLights;
    QString m_searchText;
};

} // namespace app
