/*
 * Builds the form for a new account, checks it while it is typed and sends it. Each field's edits
 * update the stored reasons and end in refresh(), which weighs them together and gives the button
 * a callback or takes it away. The button and the Enter key in the last field both lead to
 * confirm(), which starts the coroutine create(). That waits for the user management holder and
 * reads its state to close the dialog or show the failure. The users holder serves only to spot a
 * name that is already listed.
 */
#include "presentation/quorvane_session/dashboard_page/user_management/create_user_dialog.h"

#include "application/light_management/utils/update_state/update_finished.h"
#include "application/quorvane_system/user_management/get_users_cubit.h"
#include "application/quorvane_system/user_management/user_management_cubit.h"
#include "domain/quorvane_system/quorvane_connection/credentials/password.h"
#include "domain/quorvane_system/quorvane_connection/credentials/username.h"
#include "foundation/async/attempt.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/user_management/user_input_messages.h"
#include "presentation/quorvane_session/dashboard_page/user_management/user_write_failure_label.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/inputs/om_password_input_field.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {
namespace {

using domain::InputErrorReason;

// Matches QLineEdit's default maximum length, so overlong names and passwords are not clipped
// while typing but reach the validators, which can answer with tooLong and its message.
constexpr int unlimitedLength = 32767;

// False also while the list is not loaded, so an unknown list does not block a name. The
// comparison is exact and minds case: with "anna" listed, "Anna" does not count as taken.
bool isListed(const app::GetUsersState& state, const QString& name)
{
    const auto* loaded = state.as<app::GetUsersState::Loaded>();
    return loaded && std::ranges::any_of(loaded->users, [&name](const domain::User& user) {
        return user.username().text() == name;
    });
}

OmDialogFrame frame()
{
    const auto& texts = ContextExtensions::l10n();
    return OmDialogFrame::titled(texts.user_create_title(), texts.user_create_subtitle());
}

} // namespace

CreateUserDialog::CreateUserDialog(std::shared_ptr<app::UserManagementCubit> userManagement,
    std::shared_ptr<app::GetUsersCubit> users, QWidget* parent)
    : OmBaseDialog(frame(), new QWidget, parent)
    , m_userManagement(std::move(userManagement))
    , m_users(std::move(users))
{
    // The form waits for the constructor's body, because the pointers that body() stores would be
    // overwritten by the members' null initialisers if it ran while the base was being
    // constructed.
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(body());
}

QWidget* CreateUserDialog::body()
{
    const auto& texts = ContextExtensions::l10n();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_name = new OmTextInputField(unlimitedLength, texts.simple_text_constant_name());
    m_name->setObjectName(QStringLiteral("CreateUserNameTextField"));
    m_name->setOnChanged([this](const QString& text) { nameChanged(text); });
    column->addWidget(m_name);
    column->addWidget(VSpace::sm());
    m_password = new OmPasswordInputField(unlimitedLength, texts.simple_text_constant_password());
    m_password->setObjectName(QStringLiteral("CreateUserPassword1TextField"));
    m_password->setOnChanged([this](const QString&) { passwordChanged(); });
    column->addWidget(m_password);
    column->addWidget(VSpace::sm());
    m_repeated = new OmPasswordInputField(unlimitedLength, texts.user_create_password_repeat_hint());
    m_repeated->setObjectName(QStringLiteral("CreateUserPassword2TextField"));
    m_repeated->setOnChanged([this](const QString&) { refresh(); });
    // Enter calls confirm() whatever state the form is in; the check at its start does the sorting
    // out.
    m_repeated->setOnSubmitted([this](const QString&) { confirm(); });
    column->addWidget(m_repeated);
    m_failure = new UserWriteFailureLabel;
    column->addWidget(m_failure);
    column->addWidget(VSpace::lg());
    m_confirm = new OmTonalButton(texts.simple_text_constant_create());
    m_confirm->setObjectName(QStringLiteral("CreateUserDialogConfirmButton"));
    column->addWidget(m_confirm, 0, Qt::AlignRight);
    // Needs the password fields and the button to exist. The reasons still hold their starting
    // values, tooShort and empty, so the button begins without a callback.
    refresh();
    return box;
}

void CreateUserDialog::showEvent(QShowEvent* event)
{
    OmBaseDialog::showEvent(event);
    m_name->lineEdit()->setFocus();
}

void CreateUserDialog::nameChanged(const QString& text)
{
    const auto& texts = ContextExtensions::l10n();
    // The list is searched only for a name that is valid in itself, so at most one of the two
    // messages applies. A name that is too short gets no line, yet its reason still keeps Create
    // disabled.
    m_nameReason = domain::Username::isValid(text);
    // The controller would refuse it; it is said here, before anything is sent.
    m_nameTaken = m_nameReason == InputErrorReason::none && isListed(m_users->state(), text);
    m_name->setErrorText(m_nameTaken ? std::optional(texts.simple_text_constant_name_already_exists())
                                     : UserInputMessages::name(m_nameReason, texts));
    refresh();
}

void CreateUserDialog::passwordChanged()
{
    // Stored first, because refresh() relies on m_passwordReason and does not validate the
    // password itself.
    m_passwordReason = domain::Password::isValid(m_password->text());
    m_password->setErrorText(UserInputMessages::password(m_passwordReason, ContextExtensions::l10n()));
    refresh();
}

void CreateUserDialog::refresh()
{
    // The mismatch line alone cannot decide about the button: it stays away while a field is
    // empty, so "abcd" with nothing repeated shows no error. The separate comparison below still
    // makes match false.
    m_repeated->setErrorText(
        UserInputMessages::repeated(m_password->text(), m_repeated->text(), ContextExtensions::l10n()));
    const bool match = m_password->text() == m_repeated->text();
    const bool allowed = m_nameReason == InputErrorReason::none && !m_nameTaken
        && m_passwordReason == InputErrorReason::none && match;
    m_confirm->setOnPressed(allowed ? OmButton::Callback([this] { confirm(); }) : OmButton::Callback());
}

void CreateUserDialog::confirm()
{
    // Guards the way in through the Enter key, which does not pass the button. It drops the call
    // while the input is not allowed or an earlier write is running.
    if (!m_confirm->isEnabled() || m_confirm->isLoading())
        return;
    // The texts are handed over by value, so the coroutine owns them and later edits or the end of
    // the dialog do not touch what is sent.
    foundation::fireAndForget(create(m_name->text(), m_password->text()), QStringLiteral("create user"));
}

QCoro::Task<> CreateUserDialog::create(QString name, QString password)
{
    // Tells after the wait whether the dialog still exists. The holder is copied for the same
    // reason: its state is read later, and a member could be gone by then.
    QPointer self(this);
    const auto management = m_userManagement;
    // Set before the first wait; as a QCoro task starts at once, confirm() sees the button loading
    // from the next key press on. A failure from an earlier try is hidden at the same time.
    m_confirm->setLoading(true);
    m_failure->hide();
    auto creating = foundation::attempt(management->createUser(std::move(name), std::move(password)));
    const auto created = co_await std::move(creating);
    // With the dialog gone there is nothing to update, and a failed attempt also ends here without
    // being thrown on.
    if (!self)
        co_return;
    // Success is judged by the holder's state and not by the lack of an exception, so a call that
    // returns normally but leaves another state keeps the dialog open.
    const auto ended = management->state();
    if (app::asUpdateFinished(ended)) {
        // Its own route: a session error dialog may stand above it. Create stays busy while the dialog
        // fades out, so a press then sends nothing again.
        OmOverlayLayer::pop(m_confirm, true);
        co_return;
    }
    m_confirm->setLoading(false);
    m_failure->showEnd(ended);
    // Thrown again last, so that the button and the failure label are already set when the
    // exception leaves for fireAndForget.
    if (created.failed())
        std::rethrow_exception(created.error);
}

} // namespace ui
