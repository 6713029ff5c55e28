/*
 * Sends the typed password to the reset cubit and shows the states that come back. body() builds
 * the widgets and the constructor looks them up again; confirm() starts a request without waiting
 * for it, and render() turns the answers into a loading button, an error text or the end of the
 * session. After success the dialog closes before the disconnect starts.
 */
#include "presentation/quorvane_session/dashboard_page/dialogs/quorvane_reset_dialog.h"

#include "application/quorvane_system/configuration_reset/quorvane_configuration_reset_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/inputs/om_password_input_field.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/styles/om_theme.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace ui {
namespace {

// The longest password the controller takes.
constexpr int passwordLimit = 40;

QCoro::Task<> logOutAfterReset(std::shared_ptr<app::QuorvaneConnectionCubit> connection)
{
    co_await connection->disconnect();
}

// The style is picked from the theme handed in, so grey and weight are captured by value: the pick
// may run after this call has returned.
OmLabel* paragraph(const QString& text, bool grey, int weight = 400)
{
    auto* label = new OmLabel(text, OmTextExtension::bodyText);
    label->setWordWrap(true);
    label->setStylePick([grey, weight](const OmTheme& theme) {
        TextStyle style = theme.text(OmTextExtension::bodyText);
        style.weight = weight;
        if (grey)
            style.color = theme.scheme(SchemeColor::hint);
        return style;
    });
    return label;
}

} // namespace

// The base class gets the finished body() first; the members are then found inside content(), the
// password field by its type and the other two by object name. A name changed in body() but not
// here leaves a null pointer that later calls dereference.
QuorvaneResetDialog::QuorvaneResetDialog(std::shared_ptr<app::QuorvaneConfigurationResetCubit> cubit,
    std::shared_ptr<app::QuorvaneConnectionCubit> connection, QWidget* parent)
    : OmBaseDialog(
        OmDialogFrame::titled(ContextExtensions::l10n().dashboard_page_ctx_menu_reset()), body(), parent)
    , m_cubit(std::move(cubit))
    , m_connection(std::move(connection))
    , m_field(content()->findChild<OmPasswordInputField*>())
    , m_failure(content()->findChild<OmLabel*>(QStringLiteral("ResetFailureText")))
    , m_confirm(content()->findChild<OmTonalButton*>(QStringLiteral("ResetConfirmationButton")))
{
    m_confirm->setOnPressed([this] { confirm(); });
    // Submitting from the field obeys the button's own condition, so the keyboard cannot start a
    // reset that the button would refuse.
    m_field->setOnSubmitted([this](const QString&) {
        if (m_confirm->isPressable())
            confirm();
    });
    m_states = m_cubit->stream().listen(
        [this](const app::QuorvaneConfigurationResetState& state) { render(state); });
}

QWidget* QuorvaneResetDialog::body()
{
    const auto& texts = ContextExtensions::l10n();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        paragraph(texts.reset_dialog_info_text_1() + u'\n' + texts.reset_dialog_info_text_2(), true));
    column->addWidget(paragraph(texts.reset_dialog_info_text_bullet_point_header(), false, 600));
    for (const QString& item : { texts.reset_dialog_info_text_bullet_point_participants(),
             texts.reset_dialog_info_text_bullet_point_structure(), texts.simple_text_constant_groups(2),
             texts.simple_text_constant_scenes(2), texts.reset_dialog_info_text_bullet_point_users() })
        column->addWidget(bulletRow(item));
    column->addWidget(paragraph(texts.reset_dialog_info_text_password_request(), true));
    auto* field = new OmPasswordInputField(passwordLimit, texts.simple_text_constant_password());
    field->setObjectName(QStringLiteral("PasswordInputField"));
    column->addWidget(field);
    // Stays empty and hidden until render() has a failed request to tell; the error colour set
    // here takes the place of the plain one from paragraph().
    auto* failure = paragraph(QString(), false);
    failure->setObjectName(QStringLiteral("ResetFailureText"));
    failure->setColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::error); });
    failure->hide();
    column->addWidget(failure);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* confirm = new OmTonalButton(texts.simple_text_constant_confirm());
    confirm->setObjectName(QStringLiteral("ResetConfirmationButton"));
    row->addWidget(confirm);
    column->addLayout(row);
    return box;
}

QWidget* QuorvaneResetDialog::bulletRow(const QString& text)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmAppIcon(AppIcons::checkCircle, 20));
    layout->addWidget(paragraph(text, false, 600), 1);
    return row;
}

void QuorvaneResetDialog::showEvent(QShowEvent* event)
{
    OmBaseDialog::showEvent(event);
    m_field->lineEdit()->setFocus(Qt::PopupFocusReason);
}

// Clears both error places before the request, so that an old message does not stand beside a new
// attempt. The outcome arrives through render().
void QuorvaneResetDialog::confirm()
{
    m_field->setErrorText(std::nullopt);
    m_failure->hide();
    foundation::fireAndForget(m_cubit->resetQuorvane(m_field->text()), QStringLiteral("reset"));
}

void QuorvaneResetDialog::render(const app::QuorvaneConfigurationResetState& state)
{
    // Set on every state, so any state other than PasswordValidating also ends the loading
    // display.
    m_confirm->setLoading(state.is<app::QuorvaneConfigurationResetState::PasswordValidating>());
    if (state.is<app::QuorvaneConfigurationResetState::Executed>()) {
        // Copied before close(), since the dialog may be gone afterwards and m_connection must not
        // be read then.
        const auto connection = m_connection;
        OmBaseDialog::close(this);
        foundation::fireAndForget(logOutAfterReset(connection), QStringLiteral("logout"));
        return;
    }
    const auto* failure = state.as<app::QuorvaneConfigurationResetState::PasswordValidationFailure>();
    if (!failure)
        return;
    // The exception is a variant: an InputError belongs to the password field, the other case read
    // below is a DomainErrorException. std::get throws std::bad_variant_access if the variant
    // holds neither.
    if (std::holds_alternative<domain::InputError>(failure->exception)) {
        m_field->setErrorText(ContextExtensions::l10n(this).dialog_wrong_password_or_username_text());
        return;
    }
    const FailureContent content = FailureContent::of(
        std::make_exception_ptr(std::get<domain::DomainErrorException>(failure->exception)),
        ContextExtensions::l10n(this));
    m_failure->setText(content.title + u'\n' + content.message);
    m_failure->show();
}

} // namespace ui
