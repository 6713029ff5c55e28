/*
 * Implements the user name and password form that logs in over a shared connection and optionally
 * remembers the login. The owner sets the connect callback; when it runs, the owner calls
 * loginStarted and then starts the connection. From then on a pending record holds the submitted
 * values, and render, fed by the connection's state stream, waits for the state that ends the
 * attempt. Success stores the login if wanted and emits authorized; anything else hands the
 * keyboard back. Store access runs in detached tasks that check whether the form still exists
 * before they touch it.
 */
#include "presentation/connection_page/login_form.h"

#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "infrastructure/stored_credentials/connection_preferences.h"
#include "l10n/app_localizations.h"
#include "misc/logger.h"
#include "presentation/connection_page/login_error_texts.h"
#include "presentation/connection_page/stored_password_mask.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/inputs/input_formatters.h"
#include "presentation/utils/om_widgets/inputs/om_password_input_field.h"
#include "presentation/utils/om_widgets/om_check_box.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_snack_bar.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/styles/insets.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace ui {
namespace {

const QString defaultUsername = QStringLiteral("administrator");
constexpr int fieldMaxLength = 40;

// The callback captures the form as a raw pointer, so the QPointer check after the wait is what
// keeps it from running on a destroyed form.
QCoro::Task<> showWhetherStoreAnswers(QPointer<QWidget> form,
    std::shared_ptr<infra::ConnectionPreferences> preferences, std::function<void(bool)> show)
{
    auto asking = preferences->canRememberCredentials();
    const bool available = co_await std::move(asking);
    if (form)
        show(available);
}

// The user counts on finding the password filled in next time: a store that refuses it is told, not only
// logged. Its message names no secret.
QCoro::Task<> rememberOrTell(QPointer<QWidget> form, QCoro::Task<> remembering)
{
    try {
        co_await std::move(remembering);
    } catch (const std::exception& error) {
        foundation::log(
            QStringLiteral("The login could not be remembered: ") + QString::fromUtf8(error.what()),
            foundation::LogLevel::warning);
        // A dialog closes on success while the store may still be working, so the form can be gone
        // here; the log entry above is then the only trace.
        if (form) {
            const auto& texts = ContextExtensions::l10n(form);
            OmSnackBar::showSnackBar(form, std::chrono::seconds(10), texts.connection_remember_failed(),
                texts.simple_text_constant_notice());
        }
    }
}

} // namespace

LoginForm::LoginForm(Keys keys, Placement placement, OmTextInputField* addressField,
    std::shared_ptr<app::QuorvaneConnectionCubit> connection,
    std::shared_ptr<infra::ConnectionPreferences> preferences, QWidget* parent)
    : QWidget(parent)
    , m_connection(std::move(connection))
    , m_placement(placement)
    , m_address(addressField)
{
    const auto& texts = ContextExtensions::l10n(this);
    m_username = new OmTextInputField(fieldMaxLength, texts.simple_text_constant_username(), this);
    m_username->setObjectName(keys.username);
    m_username->setFormatters({ usernameFormatter() });
    m_username->setText(defaultUsername);
    m_password = new OmPasswordInputField(fieldMaxLength, texts.simple_text_constant_password(), this);
    m_password->setObjectName(keys.password);
    m_mask = new StoredPasswordMask(m_password);
    m_username->setOnSubmitted([this](const QString&) { m_password->lineEdit()->setFocus(); });
    m_password->setOnSubmitted([this](const QString&) {
        // Empty until the owner has set it; Enter does nothing before that.
        if (m_onConnect)
            m_onConnect();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_username);
    layout->addWidget(m_password);
    layout->addWidget(rememberRow(keys));

    // textEdited reports only the user's typing, not setText, so filling in stored values leaves
    // the error texts alone. The address is null in a form without such a field, and the cast
    // gives the list a single element type.
    for (OmTextInputField* field : { m_address, m_username, static_cast<OmTextInputField*>(m_password) }) {
        if (field)
            connect(
                field->lineEdit(), &QLineEdit::textEdited, this, [this, field] { dropStaleErrors(field); });
    }
    // Shows the state the connection is already in, since this call does not depend on the stream
    // delivering one. No attempt is pending yet, so it cannot emit authorized. It needs the
    // connect button, hence its place after rememberRow.
    render(m_connection->state());
    m_states
        = m_connection->stream().listen([this](const app::QuorvaneConnectionState& state) { render(state); });
    checkStore(std::move(preferences));
}

LoginForm::~LoginForm() = default;

QWidget* LoginForm::rememberRow(const Keys& keys)
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* part = new QWidget(this);
    m_checkBox = new OmCheckBox(
        false, [this](bool remember) { m_remember = remember; }, part);
    m_checkBox->setObjectName(keys.checkBox);
    m_connect = new OmTonalButton(
        texts.simple_text_constant_connect(),
        [this] {
            if (m_onConnect)
                m_onConnect();
        },
        false, false, part);
    m_connect->setObjectName(keys.connectButton);
    m_unavailable = new OmLabel(texts.connection_remember_unavailable(), OmTextExtension::bodyText, part);
    m_unavailable->setObjectName(QStringLiteral("RememberPasswordUnavailable"));
    m_unavailable->setWordWrap(true);
    // Stays hidden until the store check reports that nothing can be remembered.
    m_unavailable->hide();

    auto* remember = new QHBoxLayout;
    remember->setSpacing(0);
    remember->addWidget(m_checkBox);
    remember->addSpacing(qRound(m_placement == Placement::page ? Insets::lg() : Insets::med()));
    remember->addWidget(
        new OmLabel(texts.connection_modal_save_password(), OmTextExtension::bodyText, part), 1);
    m_rememberAndConnect = new QBoxLayout(QBoxLayout::LeftToRight);
    m_rememberAndConnect->addLayout(remember, 1);
    m_rememberAndConnect->addWidget(m_connect);
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_rememberAndConnect);
    column->addWidget(m_unavailable);
    return part;
}

// Estimates the width from the label's length, at 8 per character plus a fixed 260. A label of 20
// characters gives 420: a window 420 wide is stacked, one of 421 keeps the single row.
int LoginForm::narrowWindowWidth() const
{
    return 8 * int(ContextExtensions::l10n(this).connection_modal_save_password().size()) + 260;
}

void LoginForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placement == Placement::dialog) {
        // The window is looked up on showing, when the form sits in its final parent. Repeated
        // shows do no harm, as Qt keeps a filter object only once per watched object. The row is
        // laid out at once because a resize need not follow.
        window()->installEventFilter(this);
        layOutRememberRow();
    }
}

bool LoginForm::eventFilter(QObject* watched, QEvent* event)
{
    // The resize is only observed; the base class's result lets the window handle it as usual.
    if (watched == window() && event->type() == QEvent::Resize)
        layOutRememberRow();
    return QWidget::eventFilter(watched, event);
}

void LoginForm::layOutRememberRow()
{
    const bool stacked = window()->width() <= narrowWindowWidth();
    m_rememberAndConnect->setDirection(stacked ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    // A spacing of -1 returns the choice to the style, undoing the value set while stacked; the
    // empty alignment below likewise undoes the trailing one.
    m_rememberAndConnect->setSpacing(stacked ? qRound(Insets::sm()) : -1);
    m_rememberAndConnect->setAlignment(m_connect, stacked ? Qt::AlignTrailing : Qt::Alignment());
}

QString LoginForm::username() const
{
    return m_username->text();
}

QString LoginForm::password() const
{
    return m_password->text();
}

std::optional<QString> LoginForm::passwordCertificate() const
{
    return m_mask->certificate();
}

// The flag is assigned as well as the box toggled, so both agree even when the box already had the
// wanted state.
void LoginForm::setRemember(bool remember)
{
    if (m_checkBox->isChecked() != remember)
        m_checkBox->toggle();
    m_remember = remember;
}

void LoginForm::checkStore(std::shared_ptr<infra::ConnectionPreferences> preferences)
{
    // The store's answer and the stored login can arrive in either order. If the login came first,
    // the tick it set is removed here; if this came first, fill finds the box disabled and leaves
    // it unticked.
    std::function<void(bool)> show = [this](bool available) {
        m_checkBox->setEnabled(available);
        m_unavailable->setVisible(!available);
        if (!available)
            setRemember(false);
    };
    foundation::fireAndForget(
        showWhetherStoreAnswers(QPointer<QWidget>(this), std::move(preferences), std::move(show)),
        QStringLiteral("secure store check"));
}

// With nothing stored, keepUsername decides whether the name typed so far stays or the default
// returns; the password is replaced by an empty one and the tick removed in both cases.
void LoginForm::fill(const std::optional<domain::UserCredentials>& stored, bool keepUsername)
{
    if (stored)
        m_username->setText(stored->username);
    else if (!keepUsername)
        m_username->setText(defaultUsername);
    m_mask->fill(stored ? stored->password : QString(),
        stored ? stored->certificateFingerprint : std::optional<QString>());
    setRemember(stored.has_value() && m_checkBox->isEnabled());
}

void LoginForm::loginStarted(Store store)
{
    // The keyboard leaves the fields, as a submitted form does.
    if (QWidget* focused = QApplication::focusWidget();
        focused && (isAncestorOf(focused) || (m_address && m_address->isAncestorOf(focused))))
        focused->clearFocus();
    // A snapshot of this moment: edits made while the login runs change neither which values are
    // remembered nor whether they are.
    m_pending = Pending { { username(), password() }, m_remember, std::move(store) };
    // Submitting without the tick drops the stored login right away, whatever the outcome of this
    // attempt.
    if (!m_remember)
        foundation::fireAndForget(m_pending->store.forget(), QStringLiteral("forget login"));
}

void LoginForm::render(const app::QuorvaneConnectionState& state)
{
    const LoginErrorTexts errors = LoginErrorTexts::of(state, ContextExtensions::l10n(this));
    (m_address ? m_address : m_username)->setErrorText(errors.address);
    m_password->setErrorText(errors.password);
    // The connection is shared, so it may be checking a login that this form did not start; the
    // button shows progress only for its own.
    m_connect->setLoading(m_pending && state.is<app::QuorvaneConnectionState::Checking>());
    // States reach listeners a step after they were published: one older than the holder's current state
    // (a failure published before this login began) says nothing about this login.
    if (!(state == m_connection->state()) || state.is<app::QuorvaneConnectionState::Checking>()
        || state.is<app::QuorvaneConnectionState::CertificateUnconfirmed>())
        return;
    // The controller at that address is not the one the remembered password belongs to.
    if (m_pending && state.is<app::QuorvaneConnectionState::CertificateChanged>() && passwordCertificate())
        m_mask->fill(QString(), std::nullopt);
    // Taken out before anything else happens, so each attempt ends once; a later state finds
    // nothing pending and only updates the texts.
    const std::optional<Pending> ended = std::exchange(m_pending, std::nullopt);
    if (!ended)
        return;
    // Every state that gets this far and is not a success counts as a failed attempt, including
    // ones without an error text.
    if (!state.is<app::QuorvaneConnectionState::Authorized>()) {
        returnKeyboard(errors.address.has_value());
        return;
    }
    // The credentials come from the snapshot, and saving starts before the signal, because the
    // signal can close the dialog that holds this form.
    if (ended->remember)
        foundation::fireAndForget(
            rememberOrTell(QPointer<QWidget>(this), ended->store.remember(ended->credentials)),
            QStringLiteral("remember login"));
    Q_EMIT authorized();
}

// The errors describe the values of the last login: the access data's error holds no longer once any of them
// changed, the address's once its own field changed.
void LoginForm::dropStaleErrors(OmTextInputField* edited)
{
    m_password->setErrorText(std::nullopt);
    // With an address field, editing the user name clears the password's error but keeps the
    // address's. Without one, the user name field carries that error and clears it itself.
    if (edited == (m_address ? m_address : m_username))
        edited->setErrorText(std::nullopt);
}

void LoginForm::returnKeyboard(bool addressWrong)
{
    // The keyboard left the form when the login started; a login that did not succeed hands it back to the
    // field to correct, unless the user has put it outside the form meanwhile.
    QWidget* focused = QApplication::focusWidget();
    // The address field lies outside this widget, so it has to be asked separately.
    const bool inForm = focused && (isAncestorOf(focused) || (m_address && m_address->isAncestorOf(focused)));
    // No focus at all, or focus on the overlay layer itself, does not count as the user having
    // moved elsewhere.
    if (focused && !inForm && !qobject_cast<OmOverlayLayer*>(focused))
        return;
    // If both fields have errors, the address, or the user name in its place, comes first.
    // Selecting the text lets the next keystroke replace it.
    QLineEdit* field = (addressWrong ? (m_address ? m_address : m_username) : m_password)->lineEdit();
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

} // namespace ui
