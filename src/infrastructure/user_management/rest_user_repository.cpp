#include "infrastructure/user_management/rest_user_repository.h"

#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/light_management/domain_error/domain_error_of.h"
#include "domain/quorvane_system/quorvane_connection/connection_error_exception.h"
#include "domain/quorvane_system/user_management/user_recreation_failed_exception.h"
#include "foundation/async/attempt.h"

namespace infra {
namespace {

constexpr QStringView kHiddenAccount = u"masterslave";

domain::User userOf(const dto::User& user, domain::UserRole role)
{
    return domain::User(domain::Username(user.name), std::nullopt, role);
}

domain::User userOf(const dto::User& user)
{
    return userOf(user, user.isSuperUser ? domain::UserRole::admin : domain::UserRole::controller);
}

foundation::OrderedSet<domain::User> usersOf(const dto::UserList& list)
{
    foundation::OrderedSet<domain::User> users;
    users.insert(userOf(list.adminUser, domain::UserRole::admin));
    for (const dto::User& user : list.users) {
        if (user.name != kHiddenAccount)
            users.insert(userOf(user));
    }
    return users;
}

// What a failed password request means for the caller.
[[noreturn]] void throwPasswordChangeFailure(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const domain::ConnectionErrorException& e) {
        throw domain::DomainErrorException(e.error() == domain::ConnectionError::wrongPassword
                ? domain::DomainError::insufficientRights
                : domain::DomainError::technicalError);
    }
}

// The session follows a password change of its own user: later requests are signed with the new one.
void followPasswordChange(
    domain::QuorvaneConnectionAdapter& adapter, const domain::User& user, const domain::Password& newPassword)
{
    const auto connected = adapter.connectedQuorvane();
    if (connected && connected->username() == user.username())
        adapter.updatePassword(newPassword);
}

} // namespace

RestUserRepository::RestUserRepository(std::shared_ptr<ISystemRestApi> systemApi,
    std::shared_ptr<domain::QuorvaneConnectionAdapter> connectionAdapter)
    : m_systemApi(std::move(systemApi))
    , m_connectionAdapter(std::move(connectionAdapter))
{
}

QCoro::Task<foundation::OrderedSet<domain::User>> RestUserRepository::findAll()
{
    auto reading = m_systemApi->getUserList();
    const dto::UserList list = co_await std::move(reading);
    co_return usersOf(list);
}

QCoro::Task<domain::User> RestUserRepository::findByName(domain::Username username)
{
    auto reading = m_systemApi->getUser(username.text());
    const dto::User user = co_await std::move(reading);
    co_return userOf(user);
}

QCoro::Task<domain::User> RestUserRepository::create(domain::User user, domain::Password password)
{
    const auto systemApi = m_systemApi;
    auto creating = systemApi->createUser(user.username().text(), password.text());
    co_await std::move(creating);
    auto reading = systemApi->getUser(user.username().text());
    const dto::User created = co_await std::move(reading);
    co_return userOf(created);
}

QCoro::Task<> RestUserRepository::delete_(domain::User user)
{
    if (user.role() == domain::UserRole::admin)
        throw domain::DomainErrorException(domain::DomainError::unsupported);
    auto deleting = m_systemApi->deleteUser(user.username().text());
    co_await std::move(deleting);
}

QCoro::Task<domain::User> RestUserRepository::updatePassword(
    domain::User user, domain::Password newPassword, std::optional<domain::Password> oldPassword)
{
    if (oldPassword) {
        auto changing = changePassword(user, newPassword, *oldPassword);
        co_await std::move(changing);
        co_return user;
    }
    auto recreating = recreate(user, newPassword);
    co_return co_await std::move(recreating);
}

QCoro::Task<> RestUserRepository::changePassword(
    domain::User user, domain::Password newPassword, domain::Password oldPassword)
{
    const auto adapter = m_connectionAdapter;
    auto changing = foundation::attempt(
        m_systemApi->changeUserPassword(user.username().text(), oldPassword.text(), newPassword.text()));
    const auto change = co_await std::move(changing);
    if (change.error)
        throwPasswordChangeFailure(change.error);
    followPasswordChange(*adapter, user, newPassword);
}

QCoro::Task<domain::User> RestUserRepository::recreate(domain::User user, domain::Password newPassword)
{
    const auto systemApi = m_systemApi;
    const auto adapter = m_connectionAdapter;
    auto deleting = delete_(user);
    co_await std::move(deleting);
    auto creating = foundation::attempt(systemApi->createUser(user.username().text(), newPassword.text()));
    const auto creation = co_await std::move(creating);
    if (creation.error)
        throw domain::UserRecreationFailedException(
            domain::domainErrorOf(creation.error), user.username().text());
    followPasswordChange(*adapter, user, newPassword);
    auto reading = systemApi->getUser(user.username().text());
    const dto::User created = co_await std::move(reading);
    co_return userOf(created);
}

} // namespace infra
