/*
 * Builds the dialog for a controller that was already found, so the login form is its whole
 * content and there is no address field. Two things run alongside the dialog: a read of the stored
 * credentials, which fills the form when it completes, and the login, which the form follows
 * through the connection's states until it signals success and the dialog closes. The
 * advertisement is kept as the key for both the store and the connection.
 */
#include "presentation/connection_page/insert_password_dialog.h"

#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "infrastructure/stored_credentials/connection_preferences.h"
#include "l10n/app_localizations.h"
#include "presentation/connection_page/login_form.h"
#include "presentation/connection_page/login_stores.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/inputs/om_password_input_field.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace ui {
namespace {

// A free coroutine that takes everything by value, so its frame owns what it needs even if the
// dialog is destroyed during the read.
QCoro::Task<> fillFromStore(QPointer<LoginForm> form,
    std::shared_ptr<infra::ConnectionPreferences> preferences, domain::QuorvaneAdvertisement advertisement)
{
    auto reading = preferences->getCredentialsForAdvertisement(advertisement);
    const std::optional<domain::UserCredentials> stored = co_await std::move(reading);
    // When nothing is stored the form is left alone, so the default user name and anything typed
    // meanwhile stay.
    if (form && stored)
        form->fill(stored, true);
}

} // namespace

// The arguments are copied, not moved: connection and preferences are each used twice in this one
// call, and the order in which arguments are evaluated is not fixed.
InsertPasswordDialog::InsertPasswordDialog(domain::QuorvaneAdvertisement advertisement,
    std::shared_ptr<app::QuorvaneConnectionCubit> connection,
    std::shared_ptr<infra::ConnectionPreferences> preferences, QWidget* parent)
    : InsertPasswordDialog(advertisement, connection, preferences,
        new LoginForm({ QStringLiteral("InsertPasswordDialogUsernameInputField"),
                          QStringLiteral("InsertPasswordDialogPasswordInputField"),
                          QStringLiteral("InsertPasswordDialogCheckBox"),
                          QStringLiteral("InsertPasswordDialogConnectButton") },
            LoginForm::Placement::dialog, nullptr, connection, preferences),
        parent)
{
}

// The subtitle reads the serial number from the parameter before it is moved into the member,
// since the base class is initialised first.
InsertPasswordDialog::InsertPasswordDialog(domain::QuorvaneAdvertisement advertisement,
    std::shared_ptr<app::QuorvaneConnectionCubit> connection,
    std::shared_ptr<infra::ConnectionPreferences> preferences, LoginForm* form, QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(ContextExtensions::l10n().connection_modal_title(),
                       ContextExtensions::l10n().connection_modal_subtitle(advertisement.serialNumber())),
        form, parent)
    , m_advertisement(std::move(advertisement))
    , m_connection(std::move(connection))
    , m_preferences(std::move(preferences))
    , m_form(form)
{
    setObjectName(QStringLiteral("OmDialog"));
    m_form->setOnConnect([this] { connectTyped(); });
    connect(m_form, &LoginForm::authorized, this, [this] { OmBaseDialog::close(this); });
    m_connection->resetFailureEvent();
    // The form appears with its defaults and is filled later, if the store's answer has to be
    // waited for.
    fillStored();
    // The dialog takes the focus when it opens; the password is what the user types first.
    QTimer::singleShot(0, m_form->passwordField()->lineEdit(),
        [edit = m_form->passwordField()->lineEdit()] { edit->setFocus(); });
}

void InsertPasswordDialog::fillStored()
{
    foundation::fireAndForget(fillFromStore(QPointer<LoginForm>(m_form), m_preferences, m_advertisement),
        QStringLiteral("stored login"));
}

void InsertPasswordDialog::connectTyped()
{
    // The attempt is registered before the connection starts, so the form recognises the states
    // that follow as its own login's.
    m_form->loginStarted(LoginStores::underAdvertisement(m_preferences, m_advertisement));
    foundation::fireAndForget(m_connection->connect(m_advertisement, m_form->username(), m_form->password(),
                                  m_form->passwordCertificate()),
        QStringLiteral("login"));
}

} // namespace ui
