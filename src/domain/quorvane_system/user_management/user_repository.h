#pragma once

#include "domain/quorvane_system/user_management/user.h"
#include "foundation/containers/ordered_set.h"

#include <QCoro/QCoroTask>

#include <optional>

namespace domain {

// The user accounts of the connected controller.
class UserRepository
{
public:
    virtual ~UserRepository() = default;

    // The administrator first, then the other accounts in the controller's order.
    virtual QCoro::Task<foundation::OrderedSet<User>> findAll() = 0;
    virtual QCoro::Task<User> findByName(Username username) = 0;
    // The created user as the controller reports it.
    virtual QCoro::Task<User> create(User user, Password password) = 0;
    // An administrator cannot be deleted: DomainErrorException(unsupported).
    virtual QCoro::Task<> delete_(User user) = 0;
    // Without the old password the user is deleted and created again with the new one.
    virtual QCoro::Task<User> updatePassword(
        User user, Password newPassword, std::optional<Password> oldPassword)
        = 0;
};

} // namespace domain
