#include "presentation/utils/routes/args/user_management_details_route_args.h"

#include "foundation/text/text_form.h"

namespace ui {

UserManagementDetailsRouteArgs::UserManagementDetailsRouteArgs(domain::User user,
    std::shared_ptr<app::UserManagementCubit> userManagementCubit,
    std::shared_ptr<app::GetUsersCubit> getUsersCubit, std::optional<QString> key)
    : m_user(std::move(user))
    , m_userManagementCubit(std::move(userManagementCubit))
    , m_getUsersCubit(std::move(getUsersCubit))
    , m_key(std::move(key))
{
}

QString UserManagementDetailsRouteArgs::toString() const
{
    return foundation::TextForm(
        QStringLiteral("UserManagementDetailsRouteArgs"), foundation::TextForm::Brackets::curly)
        .field(QStringLiteral("user"), m_user)
        .field(QStringLiteral("userManagementCubit"), QStringLiteral("UserManagementCubit"))
        .field(QStringLiteral("getUsersCubit"), QStringLiteral("GetUsersCubit"))
        .field(QStringLiteral("key"), m_key)
        .toString();
}

} // namespace ui
