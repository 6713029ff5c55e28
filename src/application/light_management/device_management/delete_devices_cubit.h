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
// A deletion keeps its holder alive until it has ended, so the bus hears of its end even when the page
// that started it has gone.
class DeleteDevicesCubit : public BusyBlockingMixin<UpdateStatePublisher<domain::PhysicalDeviceValue>>,
                           public std::enable_shared_from_this<DeleteDevicesCubit>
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
