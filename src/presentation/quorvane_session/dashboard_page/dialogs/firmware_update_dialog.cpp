/*
 * Leads the user through a firmware update in a single dialog whose header and body follow the
 * cubit's state. Each state passes through render(): applySideEffects() first updates the timer,
 * the target share and the flags, then rebuild() picks the texts and creates a new body. While the
 * update runs, a timer advances the bar between the reported shares. The buttons either start the
 * update, close the dialog or end the session; whatever has to happen after closing runs in free
 * coroutines that hold the cubits themselves.
 */
#include "presentation/quorvane_session/dashboard_page/dialogs/firmware_update_dialog.h"

#include "application/quorvane_system/firmware_update/firmware_update_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_source.h"
#include "l10n/app_localizations.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_loading_indicator.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/styles/insets.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace ui {
namespace {

using namespace std::chrono_literals;

// What one tick adds to the bar, in percent.
constexpr int stepPercent = 3;

// The pointer comes by value, so the coroutine keeps the cubit alive after the dialog is gone.
QCoro::Task<> logOutForUpdate(std::shared_ptr<app::QuorvaneConnectionCubit> connection)
{
    co_await connection->disconnect();
}

// The order matters: the update is finished, with a reboot if asked for, before the connection is
// closed. Both cubits are held by value until then.
QCoro::Task<> finishThenLogOut(std::shared_ptr<app::FirmwareUpdateCubit> cubit,
    std::shared_ptr<app::QuorvaneConnectionCubit> connection, bool reboot)
{
    co_await cubit->finishUpdate(reboot);
    co_await connection->disconnect();
}

QWidget* rightAligned(QWidget* button)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    layout->addWidget(button);
    return row;
}

OmLabel* line(const QString& text)
{
    auto* label = new OmLabel(text, OmTextExtension::bodyText);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The blanks hold the place of title and subtitle until setHeader() writes the real texts. m_state
// reads the member m_cubit, as the parameter has been moved from by then; m_cubit therefore has to
// be declared before m_state.
FirmwareUpdateDialog::FirmwareUpdateDialog(bool isMandatory, QString currentVersion, QString availableVersion,
    std::shared_ptr<app::FirmwareUpdateCubit> cubit, std::shared_ptr<app::QuorvaneConnectionCubit> connection,
    QWidget* parent)
    : OmBaseDialog(OmDialogFrame::titled(QStringLiteral(" "), QStringLiteral(" ")), new QWidget, parent)
    , m_isMandatory(isMandatory)
    , m_currentVersion(std::move(currentVersion))
    , m_availableVersion(std::move(availableVersion))
    , m_cubit(std::move(cubit))
    , m_connection(std::move(connection))
    , m_state(m_cubit->state())
    , m_column(new QVBoxLayout(content()))
{
    setBackDismissible(false);
    m_column->setContentsMargins(0, 0, 0, 0);
    // Shows the state the cubit is already in; the stream then brings the later ones.
    render(m_state);
    m_states = m_cubit->stream().listen([this](const app::FirmwareUpdateState& state) { render(state); });
}

// The timer does not exist until the update has started, hence the null check.
bool FirmwareUpdateDialog::isProgressTimerRunning() const
{
    return m_timer && m_timer->isActive();
}

void FirmwareUpdateDialog::render(const app::FirmwareUpdateState& state)
{
    m_state = state;
    // Has to come before rebuild(), which reads the flags: the completed state, for one, builds
    // its button with m_rebootOnFinish.
    applySideEffects(state);
    rebuild();
}

void FirmwareUpdateDialog::applySideEffects(const app::FirmwareUpdateState& state)
{
    // The check for an existing timer keeps a repeated started state from creating a second one,
    // which would double the speed of the bar.
    if (state.is<app::FirmwareUpdateState::Started>() && !m_timer) {
        m_timer = new QTimer(this);
        foundation::TimeSource::setInterval(*m_timer, 1s);
        connect(m_timer, &QTimer::timeout, this, &FirmwareUpdateDialog::tick);
        m_timer->start();
    } else if (const auto* processing = state.as<app::FirmwareUpdateState::Processing>()) {
        // Only the target moves here; the bar follows in tick(). The share is a fraction of 1, not
        // a percentage.
        m_target = processing->progress;
    } else if (state.is<app::FirmwareUpdateState::RebootReady>()) {
        // The wish for a reboot is remembered, because the OK button that passes it on is built in
        // a later state.
        m_stop = true;
        m_rebootOnFinish = true;
    } else if (state.is<app::FirmwareUpdateState::Completed>()
        || state.is<app::FirmwareUpdateState::Failure>()) {
        m_stop = true;
    }
    // A final state ends the creeping at once, not a tick later.
    if (m_stop && m_timer)
        m_timer->stop();
}

// The bar creeps towards the last reported share, 3 % a second, and stays just below it.
void FirmwareUpdateDialog::tick()
{
    if (m_stop) {
        m_timer->stop();
        return;
    }
    // With a target of 0.5 the bar advances while it shows less than 0.47, so a step of 0.03 does
    // not carry it past the target. A hidden dialog does not advance.
    if (shownProgress() < m_target - stepPercent / 100.0 && isVisible()) {
        ++m_steps;
        rebuild();
    }
}

// The subtitle is found by its object name, which must match as it is written here; if no such
// label is found, only the title changes.
void FirmwareUpdateDialog::setHeader(const QString& title, const QString& subtitle)
{
    titleLabel()->setText(title);
    if (auto* text = findChild<OmLabel*>(QStringLiteral("OmDialogSubitle")))
        text->setText(subtitle);
}

// Chooses header and body for the state and swaps the body as a whole, on each tick of the bar
// too. Nothing kept in a body's widgets survives this, so lasting values such as m_steps belong in
// the dialog.
void FirmwareUpdateDialog::rebuild()
{
    const auto& texts = ContextExtensions::l10n(this);
    // Decides the header only; the labels and the left button in versions() go by the flag given
    // to the constructor.
    const bool mandatoryLook = (m_state.is<app::FirmwareUpdateState::Available>()
                                   && m_state.as<app::FirmwareUpdateState::Available>()->isMandatory)
        || m_state.is<app::FirmwareUpdateState::MandatoryVersionNotAvailable>();
    QWidget* body = nullptr;
    if (m_state.is<app::FirmwareUpdateState::Started>()
        || m_state.is<app::FirmwareUpdateState::Processing>()) {
        setHeader(texts.dashboard_fw_update_loading_title(), texts.dashboard_fw_update_loading_subTitle());
        body = progress();
    } else if (m_state.is<app::FirmwareUpdateState::RebootReady>()) {
        setHeader(texts.simple_text_constant_reboot_title(), texts.dashboard_fw_update_reboot_subTitle());
        body = versions();
    } else if (m_state.is<app::FirmwareUpdateState::RebootForMemory>()) {
        setHeader(texts.simple_text_constant_reboot_title(), texts.dashboard_fw_update_reboot_text());
        body = rebooting();
    } else if (m_state.is<app::FirmwareUpdateState::Completed>()) {
        setHeader(texts.dashboard_fw_update_finished_title(), texts.dashboard_fw_update_finished_subTitle());
        body = finished(m_rebootOnFinish);
    } else if (m_state.is<app::FirmwareUpdateState::Failure>()) {
        setHeader(texts.dashboard_fw_update_failure_title(), texts.error_dialog_info_no_answer());
        body = finished(m_rebootOnFinish);
    } else if (m_state.is<app::FirmwareUpdateState::FileServerFailure>()) {
        setHeader(texts.dashboard_fw_update_failure_title(),
            texts.dashboard_fw_update_file_server_failure_subTitle());
        // After a file server failure, OK finishes without a reboot, whatever m_rebootOnFinish
        // says.
        body = finished(false);
    } else if (mandatoryLook) {
        setHeader(texts.dashboard_fw_update_title_mandatory(), texts.dashboard_fw_update_text_mandatory());
        body = versions();
    } else {
        // Takes the states not named above, an available update that is not mandatory among them.
        setHeader(texts.dashboard_fw_update_title(), texts.dashboard_fw_update_text());
        body = versions();
    }
    swapWidget(*m_column, m_content, body);
}

QWidget* FirmwareUpdateDialog::versions()
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(
        line(texts.dashboard_fw_update_current_version() + QStringLiteral(": ") + m_currentVersion));
    column->addWidget(line((m_isMandatory ? texts.dashboard_fw_update_mandatory_version()
                                          : texts.dashboard_fw_update_new_version())
        + QStringLiteral(": ") + m_availableVersion));
    column->addSpacing(qRound(Insets::lg()));
    OmOutlineButton* left = nullptr;
    // Refusing a mandatory update ends the session, while an optional one can be skipped and the
    // session goes on.
    if (m_isMandatory) {
        left = new OmOutlineButton(texts.simple_text_constant_cancel(), [this] { leave(); });
    } else {
        left = new OmOutlineButton(texts.simple_text_constant_skip(), [this] { OmBaseDialog::close(this); });
    }
    left->setObjectName(QStringLiteral("UpdateLeftButton"));
    // Starts the update and leaves the dialog open; the states that follow replace this body with
    // the progress bar.
    auto* right
        = new OmTonalButton(texts.simple_text_constant_update(), [cubit = m_cubit] { cubit->startUpdate(); });
    right->setObjectName(QStringLiteral("UpdateRightButton"));
    auto* row = new QHBoxLayout;
    row->addWidget(left);
    row->addStretch(1);
    row->addWidget(right);
    column->addLayout(row);
    return box;
}

QWidget* FirmwareUpdateDialog::progress()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new OmLinearProgressIndicator(shownProgress());
    bar->setObjectName(QStringLiteral("UpdateProgressBar"));
    column->addWidget(bar);
    // Counts the steps taken, not the reported share: after 7 ticks that advanced the bar it reads
    // 21%.
    auto* percent = line(QString::number(m_steps * stepPercent) + u'%');
    percent->setObjectName(QStringLiteral("UpdateProgressText"));
    column->addWidget(percent);
    column->addSpacing(qRound(48 * Insets::scale()));
    return box;
}

// The only way on from here is to confirm, which ends the session without calling finishUpdate().
QWidget* FirmwareUpdateDialog::rebooting()
{
    auto* confirm = new OmTonalButton(
        ContextExtensions::l10n(this).simple_text_constant_confirm(), [this] { leave(); });
    confirm->setObjectName(QStringLiteral("UpdateLeftButton"));
    return rightAligned(confirm);
}

QWidget* FirmwareUpdateDialog::finished(bool reboot)
{
    auto* ok = new OmTonalButton(QStringLiteral("OK"), [this, reboot] {
        // Copied before closing, so that the work after it does not depend on the members of a
        // closed dialog.
        const auto cubit = m_cubit;
        const auto connection = m_connection;
        OmBaseDialog::closeWithResult(this, true);
        foundation::fireAndForget(
            finishThenLogOut(cubit, connection, reboot), QStringLiteral("update finish"));
    });
    ok->setObjectName(QStringLiteral("UpdateRightButton"));
    return rightAligned(ok);
}

// Ends the session; the gate takes the result true as "nothing more to do".
void FirmwareUpdateDialog::leave()
{
    // Taken before closing for the same reason as in finished(): the logout must not need the
    // dialog any more.
    const auto connection = m_connection;
    OmBaseDialog::closeWithResult(this, true);
    foundation::fireAndForget(logOutForUpdate(connection), QStringLiteral("logout"));
}

} // namespace ui
