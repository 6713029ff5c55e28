#include "domain/quorvane_system/user_management/user.h"

#include "foundation/text/text_form.h"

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
    return foundation::TextForm(QStringLiteral("User"))
        .field(QStringLiteral("username"), m_username.text())
        .field(QStringLiteral("password"), m_password ? QStringLiteral("***") : QStringLiteral("null"))
        .field(QStringLiteral("role"), m_role)
        .toString();
}

} // namespace domain
