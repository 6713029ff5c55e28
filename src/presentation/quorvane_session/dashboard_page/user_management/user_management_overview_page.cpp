/*
 * Draws the user list from the states of the list holder and leads on to the create dialog and the
 * details page. The constructor builds the widgets, renders the current state once and then
 * renders what the stream delivers. An initial state starts the load, whose results come back
 * through that subscription, and showList rebuilds the rows from m_shown and m_loading. The dialog
 * and the details page get the same two holders, so they work on this list and not on one of their
 * own.
 */
#include "presentation/quorvane_session/dashboard_page/user_management/user_management_overview_page.h"

#include "application/quorvane_system/user_management/get_users_cubit.h"
#include "application/quorvane_system/user_management/user_management_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/user_management/create_user_dialog.h"
#include "presentation/quorvane_session/dashboard_page/user_management/user_tile.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/read_again_if_failed.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/user_management_details_route_args.h"
#include "presentation/utils/routes/router_view.h"

#include <QVBoxLayout>

#include <algorithm>

namespace ui {
namespace {

// The holders come by value, so the coroutine keeps both alive until the dialog has closed, even
// if the page that asked for it is gone by then.
QCoro::Task<> openCreateUserDialog(QWidget* context, std::shared_ptr<app::UserManagementCubit> management,
    std::shared_ptr<app::GetUsersCubit> users)
{
    std::function<QWidget*()> build = [management, users] { return new CreateUserDialog(management, users); };
    auto showing = showOmDialog<bool>(context, std::move(build));
    co_await std::move(showing);
}

// Does nothing when the page is not inside a router.
void popUserPage(QWidget* page)
{
    if (RouterView* router = RouterView::around(*page))
        router->pop();
}

} // namespace

UserManagementOverviewPage::UserManagementOverviewPage(foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
    , m_users(registry.get<app::GetUsersCubit>())
    , m_userManagement(registry.get<app::UserManagementCubit>())
{
    HolderProvider::provide(*this, m_users);
    HolderProvider::provide(*this, m_userManagement);
    m_list = new QWidget;
    m_list->setObjectName(QStringLiteral("UserManagementUserList"));
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->addWidget(m_list);
    bodyColumn->addStretch(1);
    OmPageContainer::Options options;
    options.scaffoldKey = QStringLiteral("UserManagementOverviewPage");
    options.appBar = static_cast<OmAppBar*>(appBar());
    options.body = new OmPlainScrollArea(body);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmPageContainer(std::move(options)));
    // With an initial state this call also starts the load. render sets m_loading before it does
    // so, so the loading row is there without waiting for an event from the stream.
    render(m_users->state());
    // m_states is the last member and so the first to be destroyed, before the holders and the row
    // data that render uses.
    m_states = m_users->stream().listen([this](const app::GetUsersState& state) { render(state); });
}

// The repeated read goes through the same loadUsers as the first one, so its states reach render
// by the subscription and nothing has to be drawn here.
void UserManagementOverviewPage::pageFocusGained()
{
    readAgainIfFailed(m_users, &app::GetUsersCubit::loadUsers, QStringLiteral("load users"));
}

// The constructor casts the result to OmAppBar without a check, so this must go on returning one.
QWidget* UserManagementOverviewPage::appBar()
{
    const auto& texts = ContextExtensions::l10n();
    OmAppBar::Options options;
    options.showBackButton = true;
    options.onBack = [this] { popUserPage(this); };
    options.title = texts.simple_text_constant_user_management();
    const auto management = m_userManagement;
    const auto users = m_users;
    options.actions = { new OmAppBarActionButton(
        texts.simple_text_constant_add(), AppIcons::userAdd, [this, management, users] {
            foundation::fireAndForget(
                openCreateUserDialog(this, management, users), QStringLiteral("create user"));
        }) };
    return new OmAppBar(std::move(options));
}

// A state other than these three changes neither m_loading nor m_shown: after a loading state the
// loading row stays until a loaded state comes.
void UserManagementOverviewPage::render(const app::GetUsersState& state)
{
    if (state.is<app::GetUsersState::Initial>()) {
        m_loading = true;
        foundation::fireAndForget(m_users->loadUsers(), QStringLiteral("load users"));
    } else if (state.is<app::GetUsersState::Loading>()) {
        m_loading = true;
    } else if (const auto* loaded = state.as<app::GetUsersState::Loaded>()) {
        // A copy of the users, since the state is const and the sort works in place. The plain
        // comparison puts capitals before small letters: "Zoe" comes before "anna".
        m_shown = QList<domain::User>(loaded->users.begin(), loaded->users.end());
        // Names are unique on a controller, so the name alone orders strictly.
        std::ranges::sort(m_shown, [](const domain::User& a, const domain::User& b) {
            return a.username().text() < b.username().text();
        });
        m_loading = false;
    }
    showList();
}

void UserManagementOverviewPage::showList()
{
    // takeAt only detaches an item, so the widget and the item are both deleted here. The rows go
    // at once, so nothing a row's tap runs may render this list before the tap returns.
    while (QLayoutItem* item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_loading) {
        m_rows->addWidget(new UserTile(std::nullopt, true, {}, true));
        return;
    }
    // The row keeps its own copy of the user, because m_shown is replaced by the next loaded
    // state. Only index 0 draws a line above itself; an empty list leaves no rows.
    for (qsizetype index = 0; index < m_shown.size(); ++index) {
        const domain::User user = m_shown.at(index);
        m_rows->addWidget(new UserTile(
            user, false, [this, user] { openDetails(user); }, index == 0));
    }
}

void UserManagementOverviewPage::openDetails(const domain::User& user)
{
    if (RouterView* router = RouterView::around(*this)) {
        router->push(PageRouteInfo(routes::userManagementDetails,
            std::make_shared<const UserManagementDetailsRouteArgs>(user, m_userManagement, m_users)));
    }
}

} // namespace ui
