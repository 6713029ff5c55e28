#pragma once

#include "application/light_management/device_interfaces_management/get_device_interface_state.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "foundation/async/async_mutex.h"
#include "foundation/state/cubit.h"
#include "foundation/streams/stream.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace domain {
class DeviceInterfaceAdapter;
class DeviceInterfaceRepository;
} // namespace domain

namespace foundation {
class EventBus;
}

namespace app {

// The DALI lines of the controller, split into those in use and those available, each in display order
// (gateway lanes by MAC address and port first, then the other lines by name). Lines turn busy while a
// change to them runs; running bus scans show their progress, and the end of a scan asks every other
// reader to reload groups and devices. Changes on the bus are taken in one at a time, in arrival order.
class GetDeviceInterfaceCubit : public BlocListenersMixin<foundation::Cubit<GetDeviceInterfaceState>>
{
public:
    using Interfaces = foundation::OrderedSet<domain::DeviceInterface>;

    GetDeviceInterfaceCubit(std::shared_ptr<domain::DeviceInterfaceRepository> repository,
        std::shared_ptr<domain::DeviceInterfaceAdapter> adapter, std::shared_ptr<foundation::EventBus> bus);

    // Ends with the list or a failure; the following of running scans it starts goes on afterwards.
    QCoro::Task<> loadDeviceInterfaces();
    // Shows reloading and starts a load from the controller without waiting for it.
    QCoro::Task<> reloadAllDeviceInterfaces();
    // Follows the running scans of the lines one after another; ends when all of them ended.
    QCoro::Task<> checkScanProgresses(Interfaces interfaces);
    // Follows the scan of one line through the adapter's detailed poll.
    QCoro::Task<> checkDetailedScanProgress(std::optional<domain::DeviceInterface> deviceInterface);
    QCoro::Task<> stopDetailedScanProgresses();
    // Reads the lines again; each ends up among the lines in use.
    QCoro::Task<> reloadDeviceInterfacesById(Interfaces updated);

    // Stops the scan polls of the lines in use, so their followings end without asking for reloads.
    void close() override;

private:
    QCoro::Task<> handleDeviceInterfaceUpdateInProgress(
        std::shared_ptr<const UpdateInProgress<domain::DeviceInterface>> event);
    QCoro::Task<> handleDeviceInterfaceUpdateFinished(
        std::shared_ptr<const UpdateFinished<domain::DeviceInterface>> event);
    QCoro::Task<> handleDeviceInterfaceUpdateFailure();
    // Runs `work` under the mutex, one event after the other, unless the holder is gone by then.
    QCoro::Task<> inTurn(std::function<QCoro::Task<>()> work);
    QCoro::Task<> markBusy(std::shared_ptr<const UpdateInProgress<domain::DeviceInterface>> event);
    QCoro::Task<> takeInFinished(std::shared_ptr<const UpdateFinished<domain::DeviceInterface>> event);

    // Joins a scan's stream and shows its values until the scan ends, then asks the others to reload if the
    // line was `scanning` when followed or a value showed it searching.
    QCoro::Task<> followScan(QCoro::Task<foundation::Stream<domain::DeviceInterface>> joining, bool scanning);
    // Shows one scan value; false once the scan ended.
    bool showScanValue(const domain::DeviceInterface& value);
    void followScansLater(const Interfaces& interfaces);
    // The used lines with the updated ones in place of their old rows; publishes nothing.
    DeviceInterfaceStates updateInUseDeviceInterfaceStates(const Interfaces& updated);
    void triggerReloadOfData();

    std::shared_ptr<domain::DeviceInterfaceRepository> m_repository;
    std::shared_ptr<domain::DeviceInterfaceAdapter> m_adapter;
    std::shared_ptr<foundation::EventBus> m_bus;
    std::shared_ptr<foundation::AsyncMutex> m_mutex = std::make_shared<foundation::AsyncMutex>();
};

} // namespace app
