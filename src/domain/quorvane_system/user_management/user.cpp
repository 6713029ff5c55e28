#include "domain/quorvane_system/user_management/user.h"

namespace domain {

User::User(Username username, std::optional<Password> password, UserRole role)
    : m_username(std::move(username))
    , m_password(std::move(password))
    , m_role(role)
{
}

User User::copyWith(std::optional<Password> password) const
{
    return User(m_username, std::move(password), m_role);
}

QString User::toString() const
{
    return QStringLiteral("User(username: %1, role: %2)").arg(m_username.text(), toText(m_role));
}

} // namespace domain
