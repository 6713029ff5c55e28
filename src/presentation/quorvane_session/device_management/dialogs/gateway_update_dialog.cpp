/*
 * Shows the progress of a gateway firmware update and changes into a done or failure form when the
 * cubit's state says so. The constructor draws the current state once and then listens to the
 * stream, with both paths going through render(). That method moves the bar on each running state
 * but swaps texts and button only when the running flag flips. A failure sets m_failed, after
 * which states other than a further failure are ignored.
 */
#include "presentation/quorvane_session/device_management/dialogs/gateway_update_dialog.h"

#include "application/light_management/device_interfaces_management/gateway_update_cubit.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/device_management/quiet_dialog.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_loading_indicator.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/space.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {

// The base class receives body() before the members are initialised, which is why the initialisers
// can already look up the three widgets by name. The names must stay equal to those set in body().
GatewayUpdateDialog::GatewayUpdateDialog(std::shared_ptr<app::GatewayUpdateCubit> update, QWidget* parent)
    : OmBaseDialog(
        OmDialogFrame::titled(ContextExtensions::l10n().device_management_gateway_update_dialog_title()),
        body(), parent)
    , m_update(std::move(update))
    , m_text(findChild<OmLabel*>(QStringLiteral("GatewayUpdateText")))
    , m_progress(findChild<OmLinearProgressIndicator*>(QStringLiteral("GatewayUpdateProgress")))
    , m_button(findChild<OmButton*>(QStringLiteral("GatewayUpdateDialogButton")))
{
    setObjectName(QStringLiteral("OmDialog"));
    // Only its button closes it.
    setBackDismissible(false);
    // body() leaves the text and the button label empty, so the current state has to be drawn
    // here; the stream subscription below only brings redraws.
    render(m_update->state());
    m_states = m_update->stream().listen([this](const app::GatewayUpdateState& state) { render(state); });
}

QWidget* GatewayUpdateDialog::body()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* text = new OmLabel({}, OmTextExtension::bodyText);
    text->setObjectName(QStringLiteral("GatewayUpdateText"));
    text->setWordWrap(true);
    column->addWidget(text);
    column->addWidget(VSpace::lg());
    auto* progress = new OmLinearProgressIndicator(0);
    progress->setObjectName(QStringLiteral("GatewayUpdateProgress"));
    column->addWidget(progress);
    column->addWidget(VSpace::lg());
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* button = new OmOutlineButton(QString());
    button->setObjectName(QStringLiteral("GatewayUpdateDialogButton"));
    row->addWidget(button);
    column->addLayout(row);
    return content;
}

// Every state other than GatewayUpdateLoaded counts as running, a failure included. render()
// therefore has to deal with the failure before it asks here.
bool GatewayUpdateDialog::isRunning(const app::GatewayUpdateState& state)
{
    const auto* loaded = std::get_if<app::GatewayUpdateLoaded>(&state);
    return !loaded || loaded->updateState == app::GatewayFirmwareUpdateState::runningUpdate;
}

void GatewayUpdateDialog::render(const app::GatewayUpdateState& state)
{
    // A failed update stays told until the dialog is closed: the state that offers the update again after
    // it must not read as done.
    if (const auto* failure = std::get_if<app::GatewayUpdateFailure>(&state)) {
        showFailure(*failure);
        return;
    }
    if (m_failed)
        return;
    // An ended state with progress 0 leaves the bar where the last running state put it, while a
    // running state may set it back to 0.
    const bool running = isRunning(state);
    // The done form keeps the last progress.
    if (const auto* loaded = std::get_if<app::GatewayUpdateLoaded>(&state);
        loaded && (running || loaded->updateProgress > 0))
        m_progress->setProgress(loaded->updateProgress);
    // m_running starts empty, and an empty optional equals neither true nor false, so the first
    // state that gets here always fills in the texts. Later ones pass only on a change: running,
    // running, ended rewrites the form on the first and third.
    if (m_running == running)
        return;
    m_running = running;
    const l10n::AppLocalizations& texts = ContextExtensions::l10n();
    titleLabel()->setText(running ? texts.device_management_gateway_update_dialog_title()
                                  : texts.device_management_gateway_update_dialog_done_title());
    m_text->setText(running ? texts.device_management_gateway_update_dialog_text()
                            : texts.device_management_gateway_update_dialog_done_text());
    m_button->label()->setText(running ? texts.simple_text_constant_cancel() : QStringLiteral("OK"));
    // The new label can need a different width, so the layout is told to ask for the size hint
    // again.
    m_button->updateGeometry();
    // The handler is replaced together with the label: during the update a press also stops it,
    // afterwards it only closes the dialog.
    m_button->setOnPressed(running ? OmButton::Callback([this] { cancel(); })
                                   : OmButton::Callback([this] { OmOverlayLayer::closeRouteHolding(this); }));
}

void GatewayUpdateDialog::showFailure(const app::GatewayUpdateFailure& failure)
{
    // From here on render() returns before it compares m_running, so the failure form can be
    // changed only by another failure, which comes back here and replaces the texts.
    m_failed = true;
    m_running = false;
    m_progress->setProgress(0);
    // FailureContent::of takes an exception pointer, so the plain error value is wrapped in one
    // without being thrown.
    const FailureContent content = FailureContent::of(
        std::make_exception_ptr(domain::DomainErrorException(failure.error)), ContextExtensions::l10n());
    titleLabel()->setText(content.title);
    m_text->setText(content.message);
    m_button->label()->setText(QStringLiteral("OK"));
    m_button->updateGeometry();
    m_button->setOnPressed(OmButton::Callback([this] { OmOverlayLayer::closeRouteHolding(this); }));
}

void GatewayUpdateDialog::cancel()
{
    // The cubit is copied to a local because closing the route may end this dialog, and m_update
    // must not be read after that.
    const auto update = m_update;
    OmOverlayLayer::closeRouteHolding(this);
    foundation::fireAndForget(update->stopUpdate(), QStringLiteral("Stopping the gateway update"));
}

QCoro::Task<> GatewayUpdateDialog::open(QWidget* context, std::shared_ptr<app::GatewayUpdateCubit> update)
{
    std::function<QWidget*()> builder = [update] { return new GatewayUpdateDialog(update); };
    // The false keeps a press on the barrier from closing the dialog, matching
    // setBackDismissible(false) in the constructor.
    auto showing = showOmDialog<bool>(context, std::move(builder), quietDialog(false));
    co_await std::move(showing);
}

} // namespace ui
