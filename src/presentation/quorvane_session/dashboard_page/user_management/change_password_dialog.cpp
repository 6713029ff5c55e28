/*
 * Builds the password form for one account, checks it while it is typed and sends the change.
 * Edits run through newPasswordChanged() or oldPasswordChanged() into refresh(), which decides
 * whether the button gets a callback. The button and the Enter key in the last field both end in
 * confirm(), which starts the coroutine change(). That waits for the holder, then reads the
 * holder's state to choose between closing the dialog and showFailure(). A null m_old means that
 * no old password is asked for, and the methods branch on it.
 */
#include "presentation/quorvane_session/dashboard_page/user_management/change_password_dialog.h"

#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_finished.h"
#include "application/quorvane_system/user_management/user_management_cubit.h"
#include "domain/quorvane_system/quorvane_connection/credentials/password.h"
#include "foundation/async/attempt.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/user_management/user_input_messages.h"
#include "presentation/quorvane_session/dashboard_page/user_management/user_write_failure_label.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/inputs/om_password_input_field.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {
namespace {

using domain::InputErrorReason;

// The same value as QLineEdit's default maximum length. The field therefore does not clip an
// overlong password; the whole text reaches Password::isValid, which can then report it as too
// long.
constexpr int unlimitedPasswordLength = 32767;

OmPasswordInputField* passwordField(const QString& hint, const QString& key)
{
    auto* field = new OmPasswordInputField(unlimitedPasswordLength, hint);
    field->setObjectName(key);
    return field;
}

} // namespace

ChangePasswordDialog::ChangePasswordDialog(
    domain::User user, std::shared_ptr<app::UserManagementCubit> userManagement, QWidget* parent)
    : OmBaseDialog(
        OmDialogFrame::titled(ContextExtensions::l10n().user_management_details_ctx_change_password()),
        new QWidget, parent)
    , m_user(std::move(user))
    , m_userManagement(std::move(userManagement))
{
    // The form is built here and not in the base initialiser, because the base is constructed
    // before the members: body() reads m_user, and the field pointers it sets would be reset to
    // null by their default initialisers.
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(body());
}

bool ChangePasswordDialog::asksOldPassword() const
{
    return m_user.role() == domain::UserRole::admin;
}

QWidget* ChangePasswordDialog::body()
{
    const auto& texts = ContextExtensions::l10n();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new VSpace(Insets::med()));
    auto* text = new OmLabel(texts.user_management_change_password_dialog_text(), OmTextExtension::bodyText);
    text->setWordWrap(true);
    column->addWidget(text);
    if (asksOldPassword()) {
        column->addWidget(VSpace::sm());
        m_old = passwordField(
            texts.user_create_old_password_hint(), QStringLiteral("ChangeUserOldPasswordTextField"));
        m_old->setOnChanged([this](const QString&) { oldPasswordChanged(); });
        column->addWidget(m_old);
    }
    column->addWidget(VSpace::sm());
    m_new = passwordField(
        texts.simple_text_constant_password(), QStringLiteral("ChangeUserPassword1TextField"));
    m_new->setOnChanged([this](const QString&) { newPasswordChanged(); });
    column->addWidget(m_new);
    column->addWidget(VSpace::sm());
    m_repeated = passwordField(
        texts.user_create_password_repeat_hint(), QStringLiteral("ChangeUserPassword2TextField"));
    m_repeated->setOnChanged([this](const QString&) { refresh(); });
    m_repeated->setOnSubmitted([this](const QString&) { confirm(); });
    column->addWidget(m_repeated);
    m_failure = new UserWriteFailureLabel;
    column->addWidget(m_failure);
    column->addWidget(VSpace::sm());
    m_confirm = new OmTonalButton(texts.simple_text_constant_confirm());
    m_confirm->setObjectName(QStringLiteral("ChangeUserPasswordDialogButton"));
    column->addWidget(m_confirm, 0, Qt::AlignRight);
    // Must come after all the widgets are made, since refresh() uses the new and repeated fields
    // and the button without a null check.
    refresh();
    return box;
}

void ChangePasswordDialog::showEvent(QShowEvent* event)
{
    // The first field in the form takes the focus, which is the old password where it is asked for
    // and the new one otherwise.
    OmBaseDialog::showEvent(event);
    (m_old ? m_old : m_new)->lineEdit()->setFocus();
}

void ChangePasswordDialog::oldPasswordChanged()
{
    // An error under this field comes from a refused write, so it no longer applies once the text
    // is edited. The validity of the old password gets no line of its own; it only counts in
    // refresh().
    m_old->setErrorText(std::nullopt);
    refresh();
}

void ChangePasswordDialog::newPasswordChanged()
{
    // The reason is stored before refresh() runs, because refresh() reads m_newReason and does not
    // check the new password again.
    m_newReason = domain::Password::isValid(m_new->text());
    m_new->setErrorText(UserInputMessages::password(m_newReason, ContextExtensions::l10n()));
    refresh();
}

void ChangePasswordDialog::refresh()
{
    // Worked out anew on an edit of either field, as a change to the first password can also make
    // or end a mismatch. With "abcd" above and "abc" below, the line appears and the button loses
    // its callback.
    m_repeated->setErrorText(
        UserInputMessages::repeated(m_new->text(), m_repeated->text(), ContextExtensions::l10n()));
    // The holder takes only an allowed old password; an empty or overlong one would fail unasked.
    const bool oldAllowed = !m_old || domain::Password::isValid(m_old->text()) == InputErrorReason::none;
    const bool allowed
        = m_newReason == InputErrorReason::none && m_new->text() == m_repeated->text() && oldAllowed;
    m_confirm->setOnPressed(allowed ? OmButton::Callback([this] { confirm(); }) : OmButton::Callback());
}

void ChangePasswordDialog::confirm()
{
    // Enter in the repeated field gets here without passing the button, so the button's state is
    // checked again. Without this, Enter could send a password that is not allowed or start a
    // second write during the first.
    if (!m_confirm->isEnabled() || m_confirm->isLoading())
        return;
    const std::optional<QString> old = m_old ? std::optional<QString>(m_old->text()) : std::nullopt;
    // The repeated text equals the new one here, since refresh() gives the button a callback only
    // when the two match.
    foundation::fireAndForget(change(m_repeated->text(), old), QStringLiteral("change password"));
}

QCoro::Task<> ChangePasswordDialog::change(QString newPassword, std::optional<QString> oldPassword)
{
    // The dialog can be destroyed while the write runs, so members are touched after the wait only
    // if this pointer still holds. The local copy of the holder keeps that alive for the rest of
    // the coroutine.
    QPointer self(this);
    const auto management = m_userManagement;
    // Runs before the first wait, and a QCoro task starts at once, so a second Enter already finds
    // the button loading.
    m_confirm->setLoading(true);
    m_failure->hide();
    auto changing = foundation::attempt(
        management->changePassword(m_user, std::move(newPassword), std::move(oldPassword)));
    const auto changed = co_await std::move(changing);
    if (!self)
        co_return;
    // The holder's state decides how the write ended; the attempt only tells whether the call
    // threw. An exception is passed on at the end, after the form is usable again.
    const auto ended = management->state();
    if (app::asUpdateFinished(ended)) {
        // Its own route: a session error dialog may stand above it. Create stays busy while the dialog
        // fades out, so a press then sends nothing again.
        OmOverlayLayer::pop(m_confirm, true);
        co_return;
    }
    m_confirm->setLoading(false);
    showFailure(ended);
    if (changed.failed())
        std::rethrow_exception(changed.error);
}

void ChangePasswordDialog::showFailure(const std::shared_ptr<const app::UpdateState<domain::User>>& ended)
{
    // Refused rights are read as a wrong old password only where one was asked for. For other
    // accounts the same error goes to the general failure label, as do the remaining ends.
    const auto* failure = app::asUpdateFailure(ended);
    if (m_old && failure && failure->error() == domain::DomainError::insufficientRights) {
        m_old->setErrorText(ContextExtensions::l10n().dialog_wrong_password_or_username_text());
        return;
    }
    m_failure->showEnd(ended);
}

} // namespace ui
