#pragma once

#include "domain/quorvane_system/user_management/user.h"
#include "presentation/utils/routes/page_route_info.h"

#include <memory>
#include <optional>

namespace app {
class GetUsersCubit;
class UserManagementCubit;
} // namespace app

namespace ui {

// One user's details page, working with the state holders of the user list that pushed it.
class UserManagementDetailsRouteArgs : public RouteArgs
{
public:
    UserManagementDetailsRouteArgs(domain::User user,
        std::shared_ptr<app::UserManagementCubit> userManagementCubit,
        std::shared_ptr<app::GetUsersCubit> getUsersCubit, std::optional<QString> key = std::nullopt);

    const domain::User& user() const { return m_user; }
    const std::shared_ptr<app::UserManagementCubit>& userManagementCubit() const
    {
        return m_userManagementCubit;
    }
    const std::shared_ptr<app::GetUsersCubit>& getUsersCubit() const { return m_getUsersCubit; }
    const std::optional<QString>& key() const { return m_key; }
    // The holders show as their class names.
    QString toString() const override;

private:
    domain::User m_user;
    std::shared_ptr<app::UserManagementCubit> m_userManagementCubit;
    std::shared_ptr<app::GetUsersCubit> m_getUsersCubit;
    std::optional<QString> m_key;
};

} // namespace ui
