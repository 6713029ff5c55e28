#pragma once

#include "application/light_management/utils/update_state/update_state_publisher.h"
#include "application/utils/busy_blocking_mixin.h"
#include "domain/quorvane_system/user_management/user.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>
#include <optional>

namespace domain {
class UserRepository;
}

namespace app {

// Creates users, changes passwords and deletes users on the connected controller. One command at a time:
// a call while one runs is dropped. Every state also goes to the bus, where the user lists hear it; a
// command keeps its holder alive until it has ended, so the bus hears of its end even when the page that
// started it has gone.
class UserManagementCubit : public BusyBlockingMixin<UpdateStatePublisher<domain::User>>,
                            public std::enable_shared_from_this<UserManagementCubit>
{
public:
    UserManagementCubit(
        std::shared_ptr<domain::UserRepository> users, std::shared_ptr<foundation::EventBus> bus);

    // The new user gets the role `controller`. Texts the name or password rules refuse end in a failure
    // `nameValidation` before anything is sent.
    QCoro::Task<> createUser(QString name, QString password);
    // Without the old password the controller's user is deleted and created again.
    QCoro::Task<> changePassword(domain::User user, QString newPassword, std::optional<QString> oldPassword);
    QCoro::Task<> deleteUser(domain::User user);

private:
    using Data = UpdateState<domain::User>::Data;
    using Users = std::shared_ptr<domain::UserRepository>;

    // Each change answers the users as they are afterwards.
    static QCoro::Task<Data> created(Users users, QString name, QString password);
    static QCoro::Task<Data> withNewPassword(
        Users users, domain::User user, QString newPassword, std::optional<QString> oldPassword);
    static QCoro::Task<Data> deleted(Users users, domain::User user);
    // Awaits the running change and, after `pause`, publishes how it ended.
    QCoro::Task<> finish(QCoro::Task<Data> change, std::chrono::milliseconds pause);

    std::shared_ptr<domain::UserRepository> m_users;
};

} // namespace app
