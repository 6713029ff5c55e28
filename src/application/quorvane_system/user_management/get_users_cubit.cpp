/*
 * Loads the user accounts and keeps them current from the change events on the bus. m_byName is
 * the working copy, keyed by user name, from which a finished change builds the next Loaded state.
 * The three event handlers take the same mutex and so run one after another; loadUsers itself
 * takes no lock.
 */
#include "application/quorvane_system/user_management/get_users_cubit.h"

#include "application/utils/read_failure.h"
#include "domain/quorvane_system/user_management/user_repository.h"
#include "misc/event_listeners.h"

#include <QPointer>

namespace app {
namespace {

using domain::User;

} // namespace

GetUsersCubit::GetUsersCubit(
    std::shared_ptr<domain::UserRepository> users, std::shared_ptr<foundation::EventBus> bus)
    : BlocListenersMixin(GetUsersState(GetUsersState::Initial {}))
    , m_users(std::move(users))
{
    foundation::listenToEvent<UpdateInProgress<User>>(
        listeners(), *bus, [this](const std::shared_ptr<const UpdateInProgress<User>>& event) {
            return handleUserUpdateInProgress(event->updatingData());
        });
    foundation::listenToEvent<UpdateFinished<User>>(
        listeners(), *bus, [this](const std::shared_ptr<const UpdateFinished<User>>& event) {
            return handleUserUpdateFinished(event->updatedData());
        });
    foundation::listenToEvent<UpdateFailure<User>>(listeners(), *bus,
        [this](const std::shared_ptr<const UpdateFailure<User>>&) { return handleUserUpdateFailure(); });
}

QCoro::Task<> GetUsersCubit::loadUsers()
{
    emit(GetUsersState(GetUsersState::Loading {}));
    QPointer self(this);
    const auto users = m_users;
    // The failure is stored rather than published in the catch block, so both outcomes pass the
    // same check that this cubit still exists.
    std::optional<domain::DomainError> failed;
    foundation::OrderedSet<User> all;
    try {
        auto reading = users->findAll();
        all = co_await std::move(reading);
    } catch (...) {
        failed = readFailureOf(std::current_exception());
    }
    if (!self)
        co_return;
    if (failed) {
        emit(GetUsersState(GetUsersState::Failure { *failed }));
        co_return;
    }
    // Reached only after a successful read, so a failed one leaves the working copy as it was.
    m_byName.clear();
    for (const User& user : all)
        m_byName.insert(user.username(), user);
    emit(GetUsersState(GetUsersState::Loaded { all }));
}

QCoro::Task<> GetUsersCubit::handleUserUpdateInProgress(Changed changing)
{
    QPointer self(this);
    auto locking = m_mutex.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (!self)
        co_return;
    // Removes the entries under the names the event carries, and publishes nothing: the shown list
    // changes with the next emitted state.
    for (const User& user : changing)
        m_byName.remove(user.username());
}

QCoro::Task<> GetUsersCubit::handleUserUpdateFinished(Changed changed)
{
    QPointer self(this);
    auto locking = m_mutex.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (!self)
        co_return;
    for (const User& user : changed)
        m_byName.insert(user.username(), user);
    // Publishes the whole working copy, so users untouched by this change stay in the list.
    emit(GetUsersState(GetUsersState::Loaded { foundation::OrderedSet<User>(m_byName.values()) }));
}

QCoro::Task<> GetUsersCubit::handleUserUpdateFailure()
{
    QPointer self(this);
    auto locking = m_mutex.lock();
    const foundation::AsyncLockGuard guard = co_await std::move(locking);
    if (!self)
        co_return;
    // Runs with the mutex held, which works because loadUsers does not lock it; taking the lock
    // there would make this wait for itself. Later change events wait until the reload is done.
    auto loading = loadUsers();
    co_await std::move(loading);
}

} // namespace app
