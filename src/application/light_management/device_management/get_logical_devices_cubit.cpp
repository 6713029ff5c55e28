#include "application/light_management/device_management/get_logical_devices_cubit.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "application/utils/read_failure.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "foundation/async/time_slice.h"
#include "misc/event_listeners.h"

#include <QPointer>

namespace app {

GetLogicalDevicesCubit::GetLogicalDevicesCubit(
    std::shared_ptr<domain::LogicalDeviceRepository> devices, std::shared_ptr<foundation::EventBus> bus)
    : BlocListenersMixin(GetLogicalDevicesInitial {})
    , m_devices(std::move(devices))
{
    using Device = domain::LogicalDeviceValue;
    foundation::listenToEvent<UpdateInProgress<Device>>(
        listeners(), *bus, [this](const std::shared_ptr<const UpdateInProgress<Device>>&) {
            emit(GetLogicalDevicesLoading {});
        });
    foundation::listenToEvent<UpdateFinished<Device>>(listeners(), *bus,
        [this](const std::shared_ptr<const UpdateFinished<Device>>&) { return getDevices(); });
    foundation::listenToEvent<UpdateFailure<Device>>(listeners(), *bus,
        [this](const std::shared_ptr<const UpdateFailure<Device>>&) { return getDevices(); });
}

QCoro::Task<> GetLogicalDevicesCubit::getDevices()
{
    QPointer self(this);
    emit(GetLogicalDevicesLoading {});
    GetLogicalDevicesState outcome;
    try {
        auto reading = m_devices->findAll();
        foundation::OrderedSet<domain::LogicalDeviceValue> devices = co_await std::move(reading);
        // Indexing the thousands of devices of a large installation takes milliseconds: after a read that
        // used up its turn, in the next.
        foundation::TimeSlice turn;
        co_await turn.pause();
        outcome = GetLogicalDevicesLoaded(std::move(devices));
    } catch (...) {
        outcome = GetLogicalDevicesFailure { readFailureOf(std::current_exception()) };
    }
    if (self)
        emit(std::move(outcome));
}

} // namespace app
