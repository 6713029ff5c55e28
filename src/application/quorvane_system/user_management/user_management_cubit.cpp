#include "application/quorvane_system/user_management/user_management_cubit.h"

#include "application/light_management/utils/update_state/update_finished.h"
#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"
#include "domain/quorvane_system/user_management/user_repository.h"
#include "foundation/async/time_source.h"

#include <QPointer>

namespace app {
namespace {

using namespace std::chrono_literals;
using domain::User;

// Lets the controller's user list catch up before the lists read the change.
constexpr auto settlePause = 300ms;

} // namespace

UserManagementCubit::UserManagementCubit(
    std::shared_ptr<domain::UserRepository> users, std::shared_ptr<foundation::EventBus> bus)
    : BusyBlockingMixin(std::move(bus))
    , m_users(std::move(users))
{
}

QCoro::Task<> UserManagementCubit::createUser(QString name, QString password)
{
    if (isCurrentlyBusy())
        co_return;
    publish(std::make_shared<const UpdateInProgress<User>>(Data()));
    auto creating = created(m_users, std::move(name), std::move(password));
    auto finishing = finish(std::move(creating), settlePause);
    co_await std::move(finishing);
}

QCoro::Task<> UserManagementCubit::changePassword(
    User user, QString newPassword, std::optional<QString> oldPassword)
{
    if (isCurrentlyBusy())
        co_return;
    publish(std::make_shared<const UpdateInProgress<User>>(Data { user }));
    auto changing = withNewPassword(m_users, std::move(user), std::move(newPassword), std::move(oldPassword));
    auto finishing = finish(std::move(changing), 0ms);
    co_await std::move(finishing);
}

QCoro::Task<> UserManagementCubit::deleteUser(User user)
{
    if (isCurrentlyBusy())
        co_return;
    publish(std::make_shared<const UpdateInProgress<User>>(Data { user }));
    auto deleting = deleted(m_users, std::move(user));
    auto finishing = finish(std::move(deleting), settlePause);
    co_await std::move(finishing);
}

QCoro::Task<UserManagementCubit::Data> UserManagementCubit::created(
    Users users, QString name, QString password)
{
    const User user(domain::Username(name), domain::Password(password), domain::UserRole::controller);
    auto creating = users->create(user, *user.password());
    const User stored = co_await std::move(creating);
    co_return Data { stored };
}

QCoro::Task<UserManagementCubit::Data> UserManagementCubit::withNewPassword(
    Users users, User user, QString newPassword, std::optional<QString> oldPassword)
{
    std::optional<domain::Password> old;
    if (oldPassword)
        old = domain::Password(*oldPassword);
    auto updating = users->updatePassword(user, domain::Password(newPassword), old);
    const User updated = co_await std::move(updating);
    co_return Data { updated };
}

QCoro::Task<UserManagementCubit::Data> UserManagementCubit::deleted(Users users, User user)
{
    auto deleting = users->delete_(user);
    co_await std::move(deleting);
    co_return Data();
}

QCoro::Task<> UserManagementCubit::finish(QCoro::Task<Data> change, std::chrono::milliseconds pause)
{
    const std::shared_ptr<UserManagementCubit> keptAlive = shared_from_this();
    QPointer self(this);
    CommandEnd<User> end;
    try {
        const Data changed = co_await std::move(change);
        if (pause > 0ms) {
            auto pausing = foundation::delay(pause);
            co_await std::move(pausing);
        }
        end.state = std::make_shared<const UpdateFinished<User>>(changed);
    } catch (const domain::InputError&) {
        end.state = std::make_shared<const UpdateFailure<User>>(domain::DomainError::nameValidation);
    } catch (...) {
        end = CommandEnd<User>::failed(std::current_exception());
    }
    endCommand(self, end);
}

} // namespace app
