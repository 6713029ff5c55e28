/*
 * Shows one account with a menu to change its password or delete it, and leaves when the account
 * is no longer in the loaded list. The constructor copies the user and shares two holders from the
 * route arguments: one performs the writes, the other delivers the list. The menu entries start
 * the static coroutines changePassword() and deleteUser(), which hold the page through a QPointer
 * because it can go while they wait. Leaving after a deletion is not done there; it follows from
 * checkStillListed() when a list without the user arrives.
 */
#include "presentation/quorvane_session/dashboard_page/user_management/user_management_details_page.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/quorvane_system/user_management/get_users_cubit.h"
#include "application/quorvane_system/user_management/user_management_cubit.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/attempt.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/post_call.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/user_management/change_password_dialog.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/dialogs/om_confirmation_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_loading_hold.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/user_management_details_route_args.h"
#include "presentation/utils/routes/router_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {
namespace {

using domain::UserRole;

constexpr double roleIndent = 32;

// Any role other than admin is shown as controller.
QString roleText(UserRole role)
{
    const auto& texts = ContextExtensions::l10n();
    return role == UserRole::admin ? texts.user_management_role_admin()
                                   : texts.user_management_role_controller();
}

// Does nothing when no router stands around the page.
void popDetailsPage(QWidget* page)
{
    if (RouterView* router = RouterView::around(*page))
        router->pop();
}

} // namespace

UserManagementDetailsPage::UserManagementDetailsPage(
    const UserManagementDetailsRouteArgs& args, QWidget* parent)
    : QWidget(parent)
    , m_user(args.user())
    , m_userManagement(args.userManagementCubit())
    , m_users(args.getUsersCubit())
{
    // The holders come from the route arguments and are provided on the page before its bar and
    // body are built, so they are in place for the widgets below it.
    HolderProvider::provideExisting(*this, m_userManagement);
    HolderProvider::provideExisting(*this, m_users);
    OmPageContainer::Options options;
    options.scaffoldKey = QStringLiteral("UserManagementDetailsPage");
    options.resizeToAvoidBottomInset = false;
    // The cast holds because appBar() creates an OmAppBar and merely returns it as a QWidget. A
    // change to what appBar() returns must keep to that type.
    options.appBar = static_cast<OmAppBar*>(appBar());
    options.body = body();
    m_frame = new OmPageContainer(std::move(options));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // The state at hand is checked once directly, as the user may already be missing from the list
    // when the page opens; later states come through the stream. The listener holds a bare this,
    // so the subscription is kept as a member of the page.
    checkStillListed(m_users->state());
    m_states = m_users->stream().listen([this](const app::GetUsersState& state) { checkStillListed(state); });
}

QWidget* UserManagementDetailsPage::appBar()
{
    OmAppBar::Options options;
    options.showBackButton = true;
    options.onBack = [this] { popDetailsPage(this); };
    options.title = m_user.username().text();
    if (m_user.role() == UserRole::admin)
        options.subtitle = ContextExtensions::l10n().simple_text_constant_online();
    options.actions = { new OmAppBarActionButton(QString(), AppIcons::cog, [this] { openMenu(); }) };
    return new OmAppBar(std::move(options));
}

QWidget* UserManagementDetailsPage::body()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(VSpace::xxxl());
    auto* heading = new OmLabel(
        ContextExtensions::l10n().user_management_user_role(), OmTextExtension::sectionTitleText);
    column->addWidget(heading);
    column->addWidget(VSpace::xxl());
    auto* row = new QHBoxLayout;
    row->addWidget(new HSpace(roleIndent));
    auto* role = new OmLabel(roleText(m_user.role()), OmTextExtension::bodyText);
    role->setObjectName(QStringLiteral("UserDetailsRole"));
    row->addWidget(role, 1);
    column->addLayout(row);
    column->addStretch(1);
    return box;
}

// Compares by username, so an account that is still listed under the same name keeps the page open
// even if its other data changed. With "anna" on the page, a loaded list of "admin" and "bert"
// leaves it, while a state that is not loaded says nothing about her and changes nothing.
void UserManagementDetailsPage::checkStillListed(const app::GetUsersState& state)
{
    const auto* loaded = state.as<app::GetUsersState::Loaded>();
    if (!loaded || m_leaving)
        return;
    for (const domain::User& user : loaded->users) {
        if (user.username() == m_user.username())
            return;
    }
    // Set before the call is posted, so further lists without the user do not post a second
    // navigation.
    m_leaving = true;
    // Navigation is put off because this can run inside the constructor, before the page has its
    // place under a router, or inside the stream's delivery. The page may be gone by the time the
    // call runs, hence the QPointer.
    foundation::postCall([self = QPointer(this)] {
        if (!self)
            return;
        if (RouterView* router = RouterView::around(*self))
            router->navigateTo(PageRouteInfo(routes::userManagementOverview));
    });
}

void UserManagementDetailsPage::openMenu()
{
    const auto& texts = ContextExtensions::l10n();
    // The entries outlive this method and the page may be left while the menu is open, so they
    // hold a guarded pointer and do nothing once it is null.
    QPointer self(this);
    OmContextMenuEntryInformation change { QStringLiteral("UserDetailsChangePasswordButton"),
        texts.user_management_details_ctx_change_password(), AppIcons::changePassword, [self] {
            if (!self)
                return;
            // Switched on before the menu closes and the dialog opens, so the whole change is
            // covered. changePassword() switches it off again.
            self->setChangingPassword(true);
            ContextExtensions::pop(self);
            foundation::fireAndForget(changePassword(self), QStringLiteral("change password"));
        } };
    OmContextMenuEntryInformation remove { QStringLiteral("UserDetailsDeletePasswordButton"),
        texts.user_management_details_ctx_delete_user(), AppIcons::deleteBin, [self] {
            if (!self)
                return;
            // Closes the menu first, so that the question does not open on top of it.
            ContextExtensions::pop(self);
            foundation::fireAndForget(deleteUser(self), QStringLiteral("delete user"));
        } };
    // The administrator's account cannot be deleted from here. This must be set before the menu is
    // built below, because the braced list copies the entry.
    remove.isEnabled = m_user.role() != UserRole::admin;
    foundation::fireAndForget(
        OmContextMenu::right(this, { { texts.simple_text_constant_settings(), { change, remove } } }),
        QStringLiteral("user menu"));
}

// While the password changes, a failure it causes for the login in use opens no session error dialog.
void UserManagementDetailsPage::setChangingPassword(bool changing)
{
    m_frame->setIgnoreCommunicationError(changing);
}

// Static, with the page as a QPointer, so that nothing relies on this after the wait. The page
// must be alive at the call, as its user and holder are copied before the first wait.
QCoro::Task<> UserManagementDetailsPage::changePassword(QPointer<UserManagementDetailsPage> page)
{
    const domain::User user = page->m_user;
    const auto management = page->m_userManagement;
    std::function<QWidget*()> build
        = [user, management] { return new ChangePasswordDialog(user, management); };
    auto showing = showOmDialog<bool>(page, std::move(build));
    // The dialog's answer is not used: the page ignores communication errors until the dialog has
    // closed, whether the password was changed or not.
    co_await std::move(showing);
    if (page)
        page->setChangingPassword(false);
}

// Asks first, then deletes through the holder and reports a failure on the page. As in
// changePassword(), the page must be alive at the call, and what is needed later is copied out of
// it before the first wait.
QCoro::Task<> UserManagementDetailsPage::deleteUser(QPointer<UserManagementDetailsPage> page)
{
    const auto& texts = ContextExtensions::l10n();
    const domain::User user = page->m_user;
    const auto management = page->m_userManagement;
    std::function<QWidget*()> build = [&texts] {
        return new OmConfirmationDialog(
            texts.user_management_details_ctx_delete_user(), texts.user_management_delete_user_dialog_text());
    };
    auto asking = showOmDialog<bool>(page, std::move(build),
        { .barrierDismissible = true, .logLabel = QString(), .showLoaderOverlay = false });
    const std::optional<bool> confirmed = co_await std::move(asking);
    // If the page went away while the question was open, nothing is deleted.
    if (!confirmed || !page)
        co_return;
    OmLoadingHold hold(page);
    // The attempt keeps an exception from ending the coroutine early, so the hold is released and
    // the failure shown before it is thrown on.
    auto deleting = foundation::attempt(management->deleteUser(user));
    const auto deleted = co_await std::move(deleting);
    // Released by hand and not at the end of the scope, so the hold is over before a snack bar
    // appears.
    hold.release();
    const auto* failure = app::asUpdateFailure(management->state());
    // The page may have been left during the deletion, as its user can vanish from the list
    // meanwhile; the snack bar needs a living page. The state carries a plain error, which is
    // wrapped as an exception because that is the form showSnackBar() takes.
    if (page && failure) {
        FailureContent::showSnackBar(
            page, std::make_exception_ptr(domain::DomainErrorException(failure->error())));
    }
    if (deleted.failed())
        std::rethrow_exception(deleted.error);
}

} // namespace ui
