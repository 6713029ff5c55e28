#pragma once

#include "domain/quorvane_system/quorvane_connection/credentials/password.h"
#include "domain/quorvane_system/quorvane_connection/credentials/username.h"
#include "domain/quorvane_system/user_management/user_role.h"
#include "domain/value_hash.h"

#include <optional>

namespace domain {

// A controller user account. Users read from the controller carry no password.
class User
{
public:
    User(Username username, std::optional<Password> password, UserRole role);

    const Username& username() const { return m_username; }
    const std::optional<Password>& password() const { return m_password; }
    UserRole role() const { return m_role; }

    User copyWith(std::optional<Password> password) const;

    // A password shows as "***".
    QString toString() const;

    friend bool operator==(const User&, const User&) = default;
    friend size_t qHash(const User& user, size_t seed = 0)
    {
        return qHashMulti(
            seed, user.m_username, qHashOptional(user.m_password), static_cast<int>(user.m_role));
    }

private:
    Username m_username;
    std::optional<Password> m_password;
    UserRole m_role;
};

} // namespace domain
