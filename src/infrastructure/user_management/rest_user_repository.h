#pragma once

#include "domain/quorvane_system/quorvane_connection/quorvane_connection_adapter.h"
#include "domain/quorvane_system/user_management/user_repository.h"
#include "infrastructure/rest_api/rest_api/i_system_rest_api.h"

#include <memory>

namespace infra {

// The controller's user accounts. The internal account "masterslave" is never listed.
class RestUserRepository : public domain::UserRepository
{
public:
    RestUserRepository(std::shared_ptr<ISystemRestApi> systemApi,
        std::shared_ptr<domain::QuorvaneConnectionAdapter> connectionAdapter);

    QCoro::Task<foundation::OrderedSet<domain::User>> findAll() override;
    QCoro::Task<domain::User> findByName(domain::Username username) override;
    QCoro::Task<domain::User> create(domain::User user, domain::Password password) override;
    QCoro::Task<> delete_(domain::User user) override;
    // A refused old password is DomainErrorException(insufficientRights). When the re-creation after the
    // deletion fails, UserRecreationFailedException says that the user is gone.
    QCoro::Task<domain::User> updatePassword(domain::User user, domain::Password newPassword,
        std::optional<domain::Password> oldPassword) override;

private:
    QCoro::Task<domain::User> recreate(domain::User user, domain::Password newPassword);
    QCoro::Task<> changePassword(
        domain::User user, domain::Password newPassword, domain::Password oldPassword);

    std::shared_ptr<ISystemRestApi> m_systemApi;
    std::shared_ptr<domain::QuorvaneConnectionAdapter> m_connectionAdapter;
};

} // namespace infra
