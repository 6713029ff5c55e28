/*
 * Joins the address field, the shared login form and the connection into the page for a typed
 * address. Choosing or restoring an address fills the form from the stored credentials. Connect
 * records the address, hands the form the functions that store the login under it and then starts
 * the login. An Authorized state from the connection puts the last address and its stored login
 * back into the fields. Loading and saving run as detached tasks, so the page does not wait for
 * them.
 */
#include "presentation/connection_page/manual_connection_page_content.h"

#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "application/quorvane_system/stored_autocomplete_preferences.h"
#include "foundation/async/fire_and_forget.h"
#include "infrastructure/stored_credentials/connection_preferences.h"
#include "l10n/app_localizations.h"
#include "presentation/connection_page/login_form.h"
#include "presentation/connection_page/login_stores.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/inputs/input_formatters.h"
#include "presentation/utils/om_widgets/inputs/om_auto_complete_text_field.h"

#include <QPointer>
#include <QVBoxLayout>

namespace ui {
namespace {

QCoro::Task<> showHistory(
    QPointer<OmAutoCompleteTextField> address, std::shared_ptr<app::StoredAutocompletePreferences> history)
{
    auto loading = history->loadOptions();
    const app::IpAutoCompleteOptions options = co_await std::move(loading);
    // The page can be closed while the history loads; the pointer is null then and the options are
    // dropped.
    if (address)
        address->panel()->setOptions(options.options());
}

QCoro::Task<> saveInHistory(std::shared_ptr<app::StoredAutocompletePreferences> history, QString address)
{
    auto saving = history->saveOptions(address);
    co_await std::move(saving);
}

} // namespace

// The history is built from the member m_preferences, not from the parameter, which has been moved
// from by then. This needs m_preferences declared before m_history, since members are initialised
// in the order of their declaration.
ManualConnectionPageContent::ManualConnectionPageContent(
    std::shared_ptr<app::QuorvaneConnectionCubit> connection,
    std::shared_ptr<infra::ConnectionPreferences> preferences, QWidget* parent)
    : QWidget(parent)
    , m_connection(std::move(connection))
    , m_preferences(std::move(preferences))
    , m_history(std::make_shared<app::StoredAutocompletePreferences>(m_preferences))
{
    setObjectName(QStringLiteral("ManualConnectionPageContent"));
    const auto& texts = ContextExtensions::l10n(this);
    // The callback uses m_form, which is created further down, so it must not run before the form
    // exists.
    m_address = new OmAutoCompleteTextField(
        texts.simple_text_constant_ip_address(), {},
        [this](const QString&) { LoginStores::fillForAddress(m_form, m_address, m_preferences, false); },
        this);
    m_address->setObjectName(QStringLiteral("InsertCredentialsIpAddressInputField"));
    m_address->setFormatters({ ipFormatter() });
    m_form = new LoginForm(
        { QStringLiteral("InsertCredentialsUsernameInputField"),
            QStringLiteral("InsertCredentialsPasswordInputField"),
            QStringLiteral("InsertCredentialsCheckBox"), QStringLiteral("InsertCredentialsConnectButton") },
        LoginForm::Placement::page, m_address, m_connection, m_preferences, this);
    m_form->setOnConnect([this] { connectTyped(); });

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(16);
    layout->addWidget(m_address);
    layout->addWidget(m_form);
    layout->addStretch(1);
    setMinimumWidth(300);
    setMaximumWidth(600);

    // This reacts to every Authorized state on the shared connection, also for a login that was
    // not started from this page.
    m_states = m_connection->stream().listen([this](const app::QuorvaneConnectionState& state) {
        if (state.is<app::QuorvaneConnectionState::Authorized>())
            restoreLastAddress();
    });
    loadHistory();
    restoreLastAddress();
}

ManualConnectionPageContent::~ManualConnectionPageContent() = default;

void ManualConnectionPageContent::loadHistory()
{
    foundation::fireAndForget(showHistory(QPointer<OmAutoCompleteTextField>(m_address), m_history),
        QStringLiteral("address history"));
}

void ManualConnectionPageContent::restoreLastAddress()
{
    const std::optional<QString> last = m_preferences->lastManualConnectedAddress();
    // Without a last address the fields stay as they are, and no stored login is looked up.
    if (!last || last->isEmpty())
        return;
    // The text is set first because fillForAddress takes the address out of the field. With false
    // as the last argument, the user name goes back to its default when nothing is stored.
    m_address->setText(*last);
    LoginStores::fillForAddress(m_form, m_address, m_preferences, false);
}

void ManualConnectionPageContent::connectTyped()
{
    // One copy serves the history, the last address, the store and the login, so all four use the
    // same address even if the field changes.
    const QString address = m_address->text();
    foundation::fireAndForget(saveInHistory(m_history, address), QStringLiteral("address history"));
    foundation::fireAndForget(
        m_preferences->setLastManualConnectedAddress(address), QStringLiteral("last address"));
    // The form learns of the login before the connection starts it, so that it already holds the
    // pending login when the first state of that login arrives.
    m_form->loginStarted(LoginStores::underAddress(m_preferences, address));
    foundation::fireAndForget(m_connection->connectManually(address, m_form->username(), m_form->password(),
                                  m_form->passwordCertificate()),
        QStringLiteral("manual login"));
    loadHistory();
}

} // namespace ui
