#pragma once

#include "application/quorvane_system/user_management/get_users_state.h"
#include "foundation/streams/stream_subscription.h"
#include "presentation/utils/routes/page_focus.h"

#include <QWidget>

#include <memory>

class QVBoxLayout;

namespace foundation {
class ServiceLocator;
}

namespace app {
class GetUsersCubit;
class UserManagementCubit;
} // namespace app

namespace ui {

// The controller's user accounts sorted by name, each leading to its details; the app bar adds a user.
// The page makes its own list and user holders and closes them when it goes; a list whose read failed is read
// again when the user comes back to the page.
class UserManagementOverviewPage : public QWidget, public PageFocus
{
    Q_OBJECT
public:
    explicit UserManagementOverviewPage(foundation::ServiceLocator& registry, QWidget* parent = nullptr);

    void pageFocusGained() override;

private:
    QWidget* appBar();
    void render(const app::GetUsersState& state);
    void showList();
    void openDetails(const domain::User& user);

    std::shared_ptr<app::GetUsersCubit> m_users;
    std::shared_ptr<app::UserManagementCubit> m_userManagement;
    QWidget* m_list = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QList<domain::User> m_shown;
    bool m_loading = false;
    foundation::StreamSubscription m_states;
};

} // namespace ui
