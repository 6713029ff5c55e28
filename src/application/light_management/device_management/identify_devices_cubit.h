#pragma once

#include "application/light_management/device_management/identify_devices_state.h"
#include "domain/light_management/logical_device/logical_device.h"
#include "domain/light_management/physical_device/physical_device.h"
#include "foundation/async/async_mutex.h"
#include "foundation/containers/ordered_set.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>

namespace domain {
class LogicalDeviceAdapter;
class LogicalDeviceRepository;
} // namespace domain

namespace app {

// Makes lights and sensors signal themselves so that the user finds them. It remembers which devices it
// started and which it stopped, so a device is told only when its state really changes; calls run one
// after another. Closing stops every identification it started; a closed instance still sends requests and
// keeps its books, it only publishes nothing.
class IdentifyDevicesCubit : public foundation::Cubit<IdentifyDevicesState>
{
public:
    using Devices = foundation::OrderedSet<domain::LogicalDeviceValue>;

    IdentifyDevicesCubit(std::shared_ptr<domain::LogicalDeviceAdapter> adapter,
        std::shared_ptr<domain::LogicalDeviceRepository> devices);

    // A device in both sets is started and not stopped.
    QCoro::Task<> identifyLogicalDevices(Devices devicesToStart, Devices devicesToStop);
    // Each physical device identifies through its first logical device.
    QCoro::Task<> identifyPhysicalDevices(
        domain::PhysicalDeviceSet devicesToStart, QList<domain::PhysicalDeviceValue> devicesToStop);
    // Stops every identification started here and forgets them, also those whose stop failed.
    QCoro::Task<> stopIdentifyAllActiveDevices();
    // Starts stopping every identification without waiting for it, then closes.
    void close() override;

    const Devices& identifyingDevices() const;
    const Devices& stoppedDevices() const;

    // What the calls share; they hold it, so they finish their bookkeeping whatever becomes of the holder.
    struct Books
    {
        foundation::AsyncMutex mutex;
        Devices identifying;
        Devices stopped;
    };

private:
    // Publishes how the started identification ended.
    QCoro::Task<> publishOutcome(QCoro::Task<> identifying);

    std::shared_ptr<domain::LogicalDeviceAdapter> m_adapter;
    std::shared_ptr<domain::LogicalDeviceRepository> m_devices;
    std::shared_ptr<Books> m_books = std::make_shared<Books>();
};

} // namespace app
