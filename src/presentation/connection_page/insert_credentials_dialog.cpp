/*
 * Builds the dialog for a typed address around a shared login form and connects the two. The
 * address field belongs to the dialog but is handed to the form, which shows address errors in it
 * and watches its edits. A changed or restored address makes the form look up stored values;
 * submitting registers the attempt with the form first and then starts the connection. The form
 * follows the connection's states by itself and signals success, upon which the dialog closes.
 */
#include "presentation/connection_page/insert_credentials_dialog.h"

#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "infrastructure/stored_credentials/connection_preferences.h"
#include "l10n/app_localizations.h"
#include "presentation/connection_page/login_form.h"
#include "presentation/connection_page/login_stores.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/inputs/input_formatters.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"

#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {
namespace {

constexpr int addressMaxLength = 40;

} // namespace

// Creates the content widget up front, because the base class needs it before the private
// constructor's body can put the fields into it.
InsertCredentialsDialog::InsertCredentialsDialog(std::shared_ptr<app::QuorvaneConnectionCubit> connection,
    std::shared_ptr<infra::ConnectionPreferences> preferences, QWidget* parent)
    : InsertCredentialsDialog(std::move(connection), std::move(preferences), new QWidget, parent)
{
}

InsertCredentialsDialog::InsertCredentialsDialog(std::shared_ptr<app::QuorvaneConnectionCubit> connection,
    std::shared_ptr<infra::ConnectionPreferences> preferences, QWidget* content, QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(ContextExtensions::l10n().manual_connection_modal_title(),
                       ContextExtensions::l10n().manual_connection_modal_subtitle()),
        content, parent)
    , m_connection(std::move(connection))
    , m_preferences(std::move(preferences))
{
    setObjectName(QStringLiteral("OmDialog"));
    const auto& texts = ContextExtensions::l10n(this);
    m_address = new OmTextInputField(addressMaxLength, texts.simple_text_constant_ip_address(), content);
    m_address->setObjectName(QStringLiteral("InsertCredentialsDialogIpAddressInputField"));
    m_address->setFormatters({ ipFormatter() });
    // The address field has to exist by now, as the form keeps the pointer and connects to its
    // line edit while it is constructed.
    m_form = new LoginForm({ QStringLiteral("InsertCredentialsDialogUsernameInputField"),
                               QStringLiteral("InsertCredentialsDialogPasswordInputField"),
                               QStringLiteral("InsertCredentialsDialogCheckBox"),
                               QStringLiteral("InsertCredentialsDialogConnectButton") },
        LoginForm::Placement::dialog, m_address, m_connection, m_preferences, content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_address);
    layout->addWidget(m_form);

    m_address->setOnChanged(
        [this](const QString&) { LoginStores::fillForAddress(m_form, m_address, m_preferences, true); });
    m_address->setOnSubmitted([this](const QString&) { m_form->usernameField()->lineEdit()->setFocus(); });
    m_form->setOnConnect([this] { connectTyped(); });
    connect(m_form, &LoginForm::authorized, this, [this] { OmBaseDialog::close(this); });
    // Comes after the form has subscribed to the connection, so that a state change caused by the
    // reset reaches it.
    m_connection->resetFailureEvent();
    restoreLastAddress();
    // Runs from the event loop, after construction is over. The line edit is the timer's context
    // object, so the call is dropped if the dialog is destroyed first.
    QTimer::singleShot(0, m_address->lineEdit(), [edit = m_address->lineEdit()] { edit->setFocus(); });
}

// With no last address, or an empty one, the fields stay as they were constructed, with the form's
// default user name.
void InsertCredentialsDialog::restoreLastAddress()
{
    const std::optional<QString> last = m_preferences->lastManualConnectedAddress();
    if (!last || last->isEmpty())
        return;
    m_address->setText(*last);
    m_address->lineEdit()->selectAll();
    LoginStores::fillForAddress(m_form, m_address, m_preferences, true);
}

void InsertCredentialsDialog::connectTyped()
{
    // Read once, so that the store, the login and the last address all refer to the same text.
    const QString address = m_address->text();
    // Must precede the connection call: the form treats a result as its own only while an attempt
    // is registered, and would otherwise neither remember the login nor signal success.
    m_form->loginStarted(LoginStores::underAddress(m_preferences, address));
    foundation::fireAndForget(m_connection->connectManually(address, m_form->username(), m_form->password(),
                                  m_form->passwordCertificate()),
        QStringLiteral("manual login"));
    // Written without waiting for the login's result, so an address whose login failed is offered
    // again too; the credentials themselves wait for success.
    foundation::fireAndForget(
        m_preferences->setLastManualConnectedAddress(address), QStringLiteral("last address"));
}

} // namespace ui
