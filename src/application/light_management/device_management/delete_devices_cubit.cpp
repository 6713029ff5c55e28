/*
 * Deletes physical devices in sequence and reports the change as in progress, then as finished or
 * failed. Both outcomes are collected in `end` and leave through one endCommand call after the
 * loop.
 */
#include "application/light_management/device_management/delete_devices_cubit.h"

#include "application/light_management/utils/update_state/delete_physical_devices_finished.h"
#include "domain/light_management/physical_device/physical_device_repository.h"

#include <QPointer>

namespace app {

using domain::PhysicalDeviceValue;

DeleteDevicesCubit::DeleteDevicesCubit(
    std::shared_ptr<domain::PhysicalDeviceRepository> devices, std::shared_ptr<foundation::EventBus> bus)
    : BusyBlockingMixin(std::move(bus))
    , m_devices(std::move(devices))
{
}

QCoro::Task<> DeleteDevicesCubit::deleteDevices(domain::PhysicalDeviceSet devices)
{
    // Tested before anything is published, so an ignored call leaves no trace on the bus.
    if (isCurrentlyBusy())
        co_return;
    // Requires that a std::shared_ptr owns the cubit; otherwise shared_from_this() throws
    // std::bad_weak_ptr.
    const std::shared_ptr<DeleteDevicesCubit> keptAlive = shared_from_this();
    QPointer self(this);
    const auto repository = m_devices;
    publish(std::make_shared<const UpdateInProgress<PhysicalDeviceValue>>(devices));
    CommandEnd<PhysicalDeviceValue> end;
    try {
        for (const PhysicalDeviceValue& device : devices) {
            auto deleting = repository->deleteDevice(device);
            co_await std::move(deleting);
        }
        end.state = DeletePhysicalDevicesFinished::allDataAffected();
    } catch (...) {
        end = CommandEnd<PhysicalDeviceValue>::failed(std::current_exception());
    }
    endCommand(self, end);
}

} // namespace app
