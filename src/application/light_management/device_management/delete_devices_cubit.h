#pragma once

#include "application/light_management/utils/update_state/update_state_publisher.h"
#include "application/utils/busy_blocking_mixin.h"
#include "domain/light_management/physical_device/physical_device.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class PhysicalDeviceRepository;
}

namespace app {

// Deletes physical devices from the controller, one after another; a deletion while one runs is ignored.
class DeleteDevicesCubit : public BusyBlockingMixin<UpdateStatePublisher<domain::PhysicalDeviceValue>>
{
public:
    DeleteDevicesCubit(
        std::shared_ptr<domain::PhysicalDeviceRepository> devices, std::shared_ptr<foundation::EventBus> bus);

    // A failure leaves the devices deleted so far deleted and tries none of the rest.
    QCoro::Task<> deleteDevices(domain::PhysicalDeviceSet devices);

private:
    std::shared_ptr<domain::PhysicalDeviceRepository> m_devices;
};

} // namespace app
