#pragma once

#include "application/quorvane_system/user_management/get_users_state.h"
#include "foundation/streams/stream_subscription.h"

#include <QPointer>
#include <QWidget>

#include <QCoro/QCoroTask>

namespace app {
class GetUsersCubit;
class UserManagementCubit;
} // namespace app

namespace ui {

class OmPageContainer;
class UserManagementDetailsRouteArgs;

// One account: its role and, in the menu, changing its password and deleting it (not the administrator).
// It works with the holders of the list that opened it and goes back to the list as soon as a loaded list
// no longer holds the account.
class UserManagementDetailsPage : public QWidget
{
    Q_OBJECT
public:
    explicit UserManagementDetailsPage(const UserManagementDetailsRouteArgs& args, QWidget* parent = nullptr);

private:
    QWidget* appBar();
    QWidget* body();
    void checkStillListed(const app::GetUsersState& state);
    void openMenu();
    void setChangingPassword(bool changing);
    static QCoro::Task<> changePassword(QPointer<UserManagementDetailsPage> page);
    static QCoro::Task<> deleteUser(QPointer<UserManagementDetailsPage> page);

    const domain::User m_user;
    const std::shared_ptr<app::UserManagementCubit> m_userManagement;
    const std::shared_ptr<app::GetUsersCubit> m_users;
    OmPageContainer* m_frame = nullptr;
    bool m_leaving = false;
    foundation::StreamSubscription m_states;
};

} // namespace ui
