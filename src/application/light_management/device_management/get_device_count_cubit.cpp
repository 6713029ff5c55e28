/*
 * Counts the physical devices on request and after bus events about them, emitting loading first
 * and then the count or an error. The same method serves callers and events, and it takes no lock,
 * so a count can start while another is still waiting for the repository.
 */
#include "application/light_management/device_management/get_device_count_cubit.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/utils/read_failure.h"
#include "domain/light_management/physical_device/physical_device_repository.h"
#include "misc/event_listeners.h"

#include <QPointer>

namespace app {

GetDeviceCountCubit::GetDeviceCountCubit(
    std::shared_ptr<domain::PhysicalDeviceRepository> devices, std::shared_ptr<foundation::EventBus> bus)
    : BlocListenersMixin(GetDeviceCountInitial {})
    , m_devices(std::move(devices))
{
    using Device = domain::PhysicalDeviceValue;
    foundation::listenToEvent<UpdateFinished<Device>>(listeners(), *bus,
        [this](const std::shared_ptr<const UpdateFinished<Device>>&) { return getDeviceCount(); });
    // A failed change may have written part of itself (a deletion stops at the first refused device).
    foundation::listenToEvent<UpdateFailure<Device>>(listeners(), *bus,
        [this](const std::shared_ptr<const UpdateFailure<Device>>&) { return getDeviceCount(); });
}

QCoro::Task<> GetDeviceCountCubit::getDeviceCount()
{
    QPointer self(this);
    emit(GetDeviceCountLoading {});
    // Filled in by either branch and emitted after the try block, so an exception thrown while
    // emitting is not mistaken for a failed count.
    GetDeviceCountState outcome;
    try {
        auto counting = m_devices->count();
        const domain::PhysicalDeviceCount counted = co_await std::move(counting);
        outcome = GetDeviceCountLoaded { counted };
    } catch (...) {
        outcome = GetDeviceCountFailure { readFailureOf(std::current_exception()) };
    }
    // The cubit may have been destroyed while the repository was counting.
    if (self)
        emit(std::move(outcome));
}

} // namespace app
