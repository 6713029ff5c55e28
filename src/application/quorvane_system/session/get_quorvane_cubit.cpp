/*
 * Turns change events for the controller record into loading, available or failed states. The
 * constructor subscribes to the common base type of the events, and handle tells the kinds apart
 * by cast. The mutex makes each event wait until the one before it is done.
 */
#include "application/quorvane_system/session/get_quorvane_cubit.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "foundation/registry/service_locator.h"
#include "misc/event_listeners.h"

#include <QPointer>

namespace app {

GetQuorvaneCubit::GetQuorvaneCubit(
    foundation::ServiceLocator& registry, std::shared_ptr<foundation::EventBus> bus)
    : BlocListenersMixin(GetQuorvaneState {})
    , m_registry(registry)
{
    foundation::listenToEvent<UpdateState<Record>>(
        listeners(), *bus, [this](const Change& change) { return handle(change); });
}

// The change is taken by value, so it stays valid while the coroutine waits for the lock.
QCoro::Task<> GetQuorvaneCubit::handle(Change change)
{
    QPointer self(this);
    auto locking = m_mutex.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (!self)
        co_return;
    // The new record is read from the registry, not from the event, so it must be registered
    // before the finished event is handled.
    if (dynamic_cast<const UpdateInProgress<Record>*>(change.get()))
        emit(GetQuorvaneState::loading());
    else if (dynamic_cast<const UpdateFinished<Record>*>(change.get()))
        emit(GetQuorvaneState::available(m_registry.get<domain::Quorvane>()));
    else if (const auto* failure = asUpdateFailure(change))
        emit(GetQuorvaneState::failed(failure->error()));
}

} // namespace app
