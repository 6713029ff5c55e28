#pragma once

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "application/quorvane_system/user_management/get_users_state.h"
#include "application/utils/bloc_listeners_mixin.h"
#include "foundation/async/async_mutex.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/events/event_bus.h"
#include "foundation/state/cubit.h"

#include <QCoro/QCoroTask>

#include <memory>

namespace domain {
class UserRepository;
}

namespace app {

// The controller's user accounts. Loaded on demand; then the user changes on the bus keep the list
// current, one event at a time in arrival order: a user being changed leaves it, a finished change brings
// the users as they are now, a failed one reads the whole list again.
class GetUsersCubit : public BlocListenersMixin<foundation::Cubit<GetUsersState>>
{
public:
    GetUsersCubit(std::shared_ptr<domain::UserRepository> users, std::shared_ptr<foundation::EventBus> bus);

    QCoro::Task<> loadUsers();

private:
    using Changed = UpdateState<domain::User>::Data;

    QCoro::Task<> handleUserUpdateInProgress(Changed changing);
    QCoro::Task<> handleUserUpdateFinished(Changed changed);
    QCoro::Task<> handleUserUpdateFailure();

    std::shared_ptr<domain::UserRepository> m_users;
    foundation::OrderedMap<domain::Username, domain::User> m_byName;
    foundation::AsyncMutex m_mutex;
};

} // namespace app
