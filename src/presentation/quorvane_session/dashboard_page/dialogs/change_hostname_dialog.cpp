/*
 * Lets the user edit the controller's host name and sends it off as a rename. While typing,
 * changed() checks the text and enables or blocks the button; apply() then locks the dialog and
 * starts the request. The outcome does not come back from that call but through the stream of the
 * GetQuorvaneCubit, where follow() closes the dialog, ends the session or shows the failure. The
 * flag m_busy ties the two halves together: it is set before the request, and without it follow()
 * ignores the stream.
 */
#include "presentation/quorvane_session/dashboard_page/dialogs/change_hostname_dialog.h"

#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "application/quorvane_system/session/get_quorvane_cubit.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "domain/quorvane_system/quorvane_connection/credentials/hostname.h"
#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/styles/om_theme.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {
namespace {

// Takes the pointer by value: the coroutine keeps its own copy, so the cubit outlives the dialog
// until the disconnect is done.
QCoro::Task<> logOut(std::shared_ptr<app::QuorvaneConnectionCubit> connection)
{
    co_await connection->disconnect();
}

// No value means no error text at the field. Reasons other than an empty name share the message
// about forbidden characters.
std::optional<QString> validityText(domain::InputErrorReason validity, const l10n::AppLocalizations& texts)
{
    switch (validity) {
    case domain::InputErrorReason::empty:
        return texts.simple_text_constant_error_empty_name();
    case domain::InputErrorReason::none:
        return std::nullopt;
    default:
        return texts.simple_text_constant_forbidden_characters();
    }
}

} // namespace

// The body has to exist before the base class is constructed, when no member can be set yet. So
// body() builds it, and the members find its widgets afterwards by type or object name; a name
// changed in one place must change in the other.
ChangeHostnameDialog::ChangeHostnameDialog(
    std::shared_ptr<const domain::Quorvane> quorvane, Holders holders, QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(ContextExtensions::l10n().rename_hostname_dialog_title()),
        body(*quorvane), parent)
    , m_holders(std::move(holders))
    , m_field(content()->findChild<OmTextInputField*>())
    , m_failure(content()->findChild<OmLabel*>(QStringLiteral("HostnameDialogFailure")))
    , m_apply(content()->findChild<OmTonalButton*>(QStringLiteral("HostnameDialogApplyButton")))
{
    // Filled in before the change handler is set, so that the existing name does not run through
    // changed().
    m_field->setText(quorvane->hostname());
    m_field->setOnChanged([this](const QString& text) { changed(text); });
    m_field->setOnSubmitted([this](const QString&) {
        // Submitting from the keyboard passes the same conditions as the button: a valid name and
        // no rename under way.
        if (m_apply->isEnabled() && !m_busy)
            apply();
    });
    m_apply->setOnPressed([this] { apply(); });
    m_states = m_holders.getQuorvane->stream().listen(
        [this](const app::GetQuorvaneState& state) { follow(state); });
}

QString ChangeHostnameDialog::introText(const domain::Quorvane& quorvane)
{
    const auto& texts = ContextExtensions::l10n();
    return quorvane.isConnectedToOwnAccessPoint() ? texts.rename_hostname_dialog_with_restart_text()
                                                  : texts.rename_hostname_dialog_text();
}

// Static, because it runs while the base class's arguments are evaluated and there is no dialog to
// refer to.
QWidget* ChangeHostnameDialog::body(const domain::Quorvane& quorvane)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* intro = new OmLabel(introText(quorvane), OmTextExtension::bodyText);
    intro->setObjectName(QStringLiteral("HostnameDialogText"));
    intro->setWordWrap(true);
    intro->setMaxLines(5);
    column->addWidget(intro);
    auto* field = new OmTextInputField;
    field->setObjectName(QStringLiteral("HostnameDialogField"));
    column->addWidget(field);
    auto* failure = new OmLabel(QString(), OmTextExtension::smallText);
    failure->setObjectName(QStringLiteral("HostnameDialogFailure"));
    failure->setWordWrap(true);
    failure->setColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::error); });
    // Stays hidden until follow() has a failure to tell.
    failure->hide();
    column->addWidget(failure);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* apply = new OmTonalButton(ContextExtensions::l10n().simple_text_constant_apply());
    apply->setObjectName(QStringLiteral("HostnameDialogApplyButton"));
    row->addWidget(apply);
    column->addLayout(row);
    return box;
}

void ChangeHostnameDialog::showEvent(QShowEvent* event)
{
    OmBaseDialog::showEvent(event);
    m_field->lineEdit()->setFocus(Qt::PopupFocusReason);
}

// A failure message belongs to the name that was sent, so the first edit takes it away.
void ChangeHostnameDialog::changed(const QString& text)
{
    m_failure->hide();
    setValidity(domain::Hostname::isHostnameValid(text));
}

// Keeps the stored reason, the field's error text and the button in step.
void ChangeHostnameDialog::setValidity(domain::InputErrorReason validity)
{
    m_validity = validity;
    m_field->setErrorText(validityText(validity, ContextExtensions::l10n(this)));
    m_apply->setEnabled(validity == domain::InputErrorReason::none);
}

void ChangeHostnameDialog::apply()
{
    // Set before the request starts, so that follow() also accepts an answer that comes at once.
    setBusy(true);
    m_field->lineEdit()->clearFocus();
    try {
        // The constructor checks the text again and throws InputError for a bad name; in that case
        // no request is started.
        domain::Hostname hostname(m_field->text());
        foundation::fireAndForget(
            m_holders.networkSettings->changeHostname(std::move(hostname)), QStringLiteral("rename"));
    } catch (const domain::InputError& error) {
        // Unlocks before focusing, because a disabled input takes no focus.
        setBusy(false);
        m_field->lineEdit()->setFocus();
        // An error that gives no reason for the host name counts as invalid and shows the message
        // about forbidden characters.
        setValidity(error.hostnameError().value_or(domain::InputErrorReason::invalid));
    }
}

// Only the answer to this dialog's own rename counts.
void ChangeHostnameDialog::follow(const app::GetQuorvaneState& state)
{
    if (!m_busy)
        return;
    if (state.status == app::GetQuorvaneStatus::quorvaneAvailable) {
        const bool ownHotspot = state.quorvane && (*state.quorvane)->isConnectedToOwnAccessPoint();
        // On the own hotspot the dialog is neither closed nor unlocked here; it stays busy while
        // the session ends.
        if (ownHotspot) {
            foundation::fireAndForget(logOut(m_holders.connection), QStringLiteral("logout"));
            return;
        }
        OmBaseDialog::close(this);
    } else if (state.status == app::GetQuorvaneStatus::error) {
        // Unlocking leaves the typed name in the field, ready for another try.
        setBusy(false);
        // FailureContent works from an exception, so the state's error is wrapped in one; a state
        // without an error is shown as unknown.
        const auto failure = std::make_exception_ptr(
            domain::DomainErrorException(state.error.value_or(domain::DomainError::unknown)));
        const FailureContent content = FailureContent::of(failure, ContextExtensions::l10n(this));
        m_failure->setText(content.title + u'\n' + content.message);
        m_failure->show();
    }
}

void ChangeHostnameDialog::setBusy(bool busy)
{
    m_busy = busy;
    m_apply->setLoading(busy);
    m_field->setEnabled(!busy);
}

} // namespace ui
