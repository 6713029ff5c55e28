#pragma once

#include "application/light_management/utils/update_state/update_state.h"
#include "application/quorvane_system/session/get_quorvane_state.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "foundation/async/async_mutex.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace foundation {
class EventBus;
class ServiceLocator;
} // namespace foundation

namespace app {

// The record of the connected controller, refreshed when a change of it (a new host name) runs, finishes or
// fails on the event bus; the events are handled one at a time in arrival order.
class GetQuorvaneCubit : public BlocListenersMixin<foundation::Cubit<GetQuorvaneState>>
{
public:
    // `registry` holds the record of the login.
    GetQuorvaneCubit(foundation::ServiceLocator& registry, std::shared_ptr<foundation::EventBus> bus);

private:
    using Record = std::shared_ptr<const domain::Quorvane>;
    using Change = UpdateStatePtr<Record>;

    QCoro::Task<> handle(Change change);

    foundation::ServiceLocator& m_registry;
    foundation::AsyncMutex m_mutex;
};

} // namespace app
