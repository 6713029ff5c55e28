/*
 * Runs the writing of an acceptance report and shows its progress, its end or its failure in a
 * dialog. The constructor builds the widgets, draws the cubit's current state and subscribes to
 * later ones; the first showEvent() starts the run. From then on render() carries the states into
 * the bar, the texts and the Share button. The dialog ends through one of two buttons, and its
 * result tells the opener whether to share: true from Share, no value from Cancel.
 */
#include "presentation/quorvane_session/dashboard_page/acceptance_protocol/acceptance_protocol_dialog.h"

#include "application/light_management/acceptance_protocol/acceptance_protocol_cubit.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/dialogs/om_dialog_buttons.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_loading_indicator.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/om_theme.h"

#include <QVBoxLayout>

#include <utility>

namespace ui {
namespace {

// A double, so that dividing the int m_progress by it keeps the fraction: 42 gives 0.42, where an
// int 100 would give 0 for values up to 99.
constexpr double fullProgress = 100;

// A free function because the base class needs the result before the dialog's own members exist.
// The texts are those of a running report; showRunning() adapts them later.
OmDialogFrame frame()
{
    const auto& texts = ContextExtensions::l10n();
    return OmDialogFrame::titled(
        texts.acceptance_protocol_loading_dialog_title(), texts.acceptance_protocol_loading_dialog_text());
}

} // namespace

AcceptanceProtocolDialog::AcceptanceProtocolDialog(domain::AcceptanceProtocolMetaData texts,
    std::shared_ptr<app::AcceptanceProtocolCubit> cubit, QWidget* parent)
    : OmBaseDialog(frame(), new QWidget, parent)
    , m_texts(std::move(texts))
    , m_cubit(std::move(cubit))
{
    // Only its buttons close it: leaving by Escape would not stop the reading.
    setBackDismissible(false);
    auto* column = new QVBoxLayout(content());
    column->setContentsMargins(0, 0, 0, 0);
    // body() creates the widgets that render() writes to, so it has to come first. From here on
    // m_cubit is used, as the parameter cubit has been moved from and is empty.
    column->addWidget(body());
    render(m_cubit->state());
    m_states = m_cubit->stream().listen([this](const app::AcceptanceProtocolState& state) { render(state); });
}

QWidget* AcceptanceProtocolDialog::body()
{
    const auto& texts = ContextExtensions::l10n();
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(VSpace::lg());
    m_bar = new OmLinearProgressIndicator(0);
    m_bar->setObjectName(QStringLiteral("AcceptanceProtocolDialogProgress"));
    column->addWidget(m_bar);
    column->addWidget(VSpace::sm());
    m_progressText = new OmLabel(QString(), OmTextExtension::bodyText);
    m_progressText->setObjectName(QStringLiteral("AcceptanceProtocolDialogProgressText"));
    column->addWidget(m_progressText);
    m_failure = new OmLabel(QString(), OmTextExtension::bodyText);
    m_failure->setObjectName(QStringLiteral("AcceptanceProtocolDialogFailure"));
    m_failure->setWordWrap(true);
    m_failure->setColorPick([](const OmTheme& theme) { return theme.scheme(SchemeColor::error); });
    m_failure->hide();
    column->addWidget(m_failure);
    column->addWidget(VSpace::lg());
    auto* cancelButton = new OmOutlineButton(texts.simple_text_constant_cancel(), [this] { cancel(); });
    cancelButton->setObjectName(QStringLiteral("AcceptanceProtocolDialogCancelButton"));
    // Gets its callback from render(), which the constructor calls right after body().
    m_share = new OmTonalButton(texts.simple_text_constant_share());
    m_share->setObjectName(QStringLiteral("AcceptanceProtocolDialogOpenPdfButton"));
    column->addWidget(new OmDialogButtons(nullptr, { cancelButton, nullptr, m_share }));
    return box;
}

void AcceptanceProtocolDialog::render(const app::AcceptanceProtocolState& state)
{
    // Both values stay as the last Update left them, so a Failure, which brings no progress,
    // leaves the bar where the reading stopped.
    if (const auto* update = state.as<app::AcceptanceProtocolState::Update>()) {
        m_progress = update->progress;
        m_finished = update->done;
    }
    const auto* failure = state.as<app::AcceptanceProtocolState::Failure>();
    if (failure) {
        // FailureContent::of() takes an exception pointer, so the domain error is wrapped in one;
        // it is not thrown from here.
        const FailureContent content = FailureContent::of(
            std::make_exception_ptr(domain::DomainErrorException(failure->error)), ContextExtensions::l10n());
        m_failure->setText(content.title + u'\n' + content.message);
    }
    // The failure text and the percentage take turns: a later state that is not a Failure hides
    // the one and brings back the other.
    m_failure->setVisible(failure != nullptr);
    m_progressText->setVisible(failure == nullptr);
    showRunning(!m_finished && !failure);
    m_bar->setProgress(m_finished ? 1.0 : m_progress / fullProgress);
    m_progressText->setText(m_finished ? ContextExtensions::l10n().simple_text_constant_process_finished()
                                       : QString::number(m_progress) + QStringLiteral(" %"));
    // Set anew with each state, so Share works from the update that reports done. The true passed
    // to pop() is the result the page waits for.
    m_share->setOnPressed(m_finished ? OmButton::Callback([this] { OmOverlayLayer::pop(m_share, true); })
                                     : OmButton::Callback());
}

// The run starts once the dialog is on screen, not as it is built: its first step would otherwise share the
// turn that opens the dialog.
void AcceptanceProtocolDialog::showEvent(QShowEvent* event)
{
    OmBaseDialog::showEvent(event);
    // A widget can be shown again after being hidden; the flag keeps that from starting a second
    // report.
    if (std::exchange(m_started, true))
        return;
    foundation::fireAndForget(m_cubit->startCreatePdf(m_texts.objectName, m_texts.engineerName,
                                  m_texts.accepterName, m_texts.comment),
        QStringLiteral("acceptance report"));
}

// "PDF is being created" and its note on the background work hold only while the report is made; a finished
// or failed run is headed by the report's name.
void AcceptanceProtocolDialog::showRunning(bool running)
{
    const auto& texts = ContextExtensions::l10n();
    titleLabel()->setText(running ? texts.acceptance_protocol_loading_dialog_title()
                                  : texts.simple_text_constant_acceptance_protocol());
    // The note is not a member and is looked up by object name, so this string must match the name
    // it was given character for character. If none is found, the step is skipped.
    if (auto* note = findChild<OmLabel*>(QStringLiteral("OmDialogSubitle")))
        note->setVisible(running);
}

void AcceptanceProtocolDialog::cancel()
{
    // The cancelling is not waited for, so the dialog closes at once. pop() gets no value here,
    // and the page then shares nothing.
    foundation::fireAndForget(m_cubit->cancel(), QStringLiteral("cancel acceptance report"));
    OmOverlayLayer::pop(m_share);
}

} // namespace ui
