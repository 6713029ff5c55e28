/*
 * Lays out a session page and turns the states of four holders into dialogs and snack bars.
 * Subscriptions start when the page is first shown. The health handler passes on to the
 * information handler and that one to the plug-and-play handler, so one health change has the
 * states held by all three looked at again. Error requests run in two steps: a show method decides
 * whether the page takes the error, and an open method builds the dialog or bar in a later call.
 * Logout and reload both leave through leaveSession, which uses nothing of the frame and so works
 * after the frame is gone.
 */
#include "presentation/quorvane_session/root_page/om_page_container.h"

#include "application/light_management/input_management/input_assignment_cubit.h"
#include "application/light_management/input_management/input_assignment_plug_and_play_removed.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "application/quorvane_system/session/connected_quorvane_info_cubit.h"
#include "application/quorvane_system/session/session_health_cubit.h"
#include "application/quorvane_system/wifi_connection_cubit.h"
#include "domain/quorvane_system/error_handling/session_information.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/post_call.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/quorvane_session/root_page/shown_snack_bars.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/error_content.h"
#include "presentation/utils/om_widgets/dialogs/om_connection_error_dialogs.h"
#include "presentation/utils/om_widgets/dialogs/om_error_dialog.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_floating_action_button.h"
#include "presentation/utils/om_widgets/om_snack_bar.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QVBoxLayout>

namespace ui {
namespace {

using namespace std::chrono_literals;
using Kind = ShownSnackBars::Kind;

// Picks out the one communication error that gets an error snack bar; openErrorSnackBar shows no
// bar for other warnings.
bool isForeignConfiguration(const domain::SessionError& error)
{
    return error.communicationError() == domain::CommunicationError::foreignConfiguration;
}

// Gives three lines of label and value: address, serial number, firmware version. A controller
// without a serial number shows "-", so the line count stays the same.
QString informationText(
    const app::ConnectedQuorvaneInfoState::Info& info, const l10n::AppLocalizations& texts)
{
    const QString separator = QStringLiteral(": ");
    return QStringList {
        texts.simple_text_constant_ip_address() + separator + info.connectedAddress,
        texts.simple_text_constant_serial_number() + separator
            + info.serialNumber.value_or(QStringLiteral("-")),
        texts.dashboard_fw_update_current_version() + separator + info.firmwareVersion,
    }
        .join(u'\n');
}

} // namespace

OmPageContainer::OmPageContainer(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_content(new QWidget(this))
{
    if (!m_options.scaffoldKey.isEmpty())
        setObjectName(m_options.scaffoldKey);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (m_options.appBar)
        layout->addWidget(m_options.appBar);
    auto* contentLayout = new QVBoxLayout(m_content);
    // Padding given in the options wins over the responsive one. It is read once, here, so a later
    // change of the window size leaves these margins as they are.
    const QMarginsF padding = m_options.padding.value_or(OmResponsive::pageContainerPadding(this));
    contentLayout->setContentsMargins(padding.toMargins());
    if (m_options.body)
        contentLayout->addWidget(m_options.body);
    // The stretch of 1 gives the content the height that the app bar leaves.
    layout->addWidget(m_content, 1);
    if (m_options.floatingActionButton) {
        // The button joins no layout, because it floats over the content: it becomes a direct
        // child, is raised above the siblings added before it, and gets its place from
        // placeFloatingActionButton.
        m_options.floatingActionButton->setParent(this);
        m_options.floatingActionButton->raise();
    }
}

OmPageContainer::~OmPageContainer() = default;

void OmPageContainer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A page is shown again each time its tab or route comes back. The flag is never reset, so the
    // subscriptions are made once and no state is handled twice by the same frame.
    if (!m_listening)
        listen();
    placeFloatingActionButton();
}

void OmPageContainer::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeFloatingActionButton();
}

void OmPageContainer::placeFloatingActionButton()
{
    if (QWidget* button = m_options.floatingActionButton) {
        // Keeps the button 16 pixels from the right and bottom edges at its preferred size. In a
        // frame of 400 by 700 a button of 56 by 56 lands at x = 400 - 56 - 16 = 328 and y = 700 -
        // 56 - 16 = 628.
        const QSize size = button->sizeHint();
        const int margin = 16;
        button->setGeometry(
            width() - size.width() - margin, height() - size.height() - margin, size.width(), size.height());
    }
}

// The holders are reached through the window, so the frame starts listening once it is on screen.
void OmPageContainer::listen()
{
    m_listening = true;
    m_connection = HolderProvider::read<app::QuorvaneConnectionCubit>(*this);
    m_health = HolderProvider::read<app::SessionHealthCubit>(*this);
    m_info = HolderProvider::read<app::ConnectedQuorvaneInfoCubit>(*this);
    m_inputAssignment = HolderProvider::read<app::InputAssignmentCubit>(*this);
    // Null when the frame stands outside the session's root page; showErrorDialog then opens
    // nothing.
    m_errorDialogs = QuorvaneSessionRootPage::connectionErrorDialogs(*this);
    m_network = HolderProvider::read<app::WifiConnectionCubit>(*this)->stream().listen(
        [this](const app::WifiConnectionState& state) { handleNetwork(state); });
    m_healthStates
        = m_health->stream().listen([this](const app::SessionHealthState& state) { handleHealth(state); });
    m_infoStates = m_info->stream().listen(
        [this](const app::ConnectedQuorvaneInfoState& state) { handleInfo(state); });
    m_inputStates = m_inputAssignment->stream().listen(
        [this](const app::UpdateStatePtr<domain::Group>& state) { handlePlugAndPlay(state); });
    // Handles what the holders already hold when the page appears. The call runs on through
    // information and plug-and-play; the network state is not part of it and counts only when its
    // stream delivers one.
    handleHealth(m_health->state());
}

void OmPageContainer::handleNetwork(const app::WifiConnectionState& state)
{
    // Each delivered network state asks for the dialog, a connected one too. The state only
    // decides on reload: it is available when the device is connected and on the original network,
    // and in any other case logout is the only way on.
    const auto* connected = state.as<app::WifiConnectionState::Connected>();
    showErrorDialog(domain::SessionError(domain::ErrorLevel::critical, domain::ErrorGroup::connection),
        connected && connected->isConnectedToOriginalQuorvaneNetwork);
}

void OmPageContainer::handleHealth(const app::SessionHealthState& state)
{
    // Critical errors go to the dialog with reload available, warnings to the snack bar; an error
    // of another level shows nothing here.
    if (const auto* failed = state.as<app::SessionHealthState::Error>()) {
        if (failed->error.level() == domain::ErrorLevel::critical)
            showErrorDialog(failed->error, true);
        else if (failed->error.level() == domain::ErrorLevel::warning)
            showErrorSnackBar(failed->error);
    }
    // Runs after an error as well, so information that is waiting is looked at on every health
    // change.
    handleInfo(m_info->state());
}

void OmPageContainer::handleInfo(const app::ConnectedQuorvaneInfoState& state)
{
    const auto* info = state.as<app::ConnectedQuorvaneInfoState::Info>();
    ShownSnackBars& shown = ShownSnackBars::of(this);
    // An information bar or an error bar on record holds this one back. The state stays in its
    // holder, so a later pass through handleHealth can still show it.
    if (info && !shown.contains(Kind::information) && !shown.contains(Kind::error)) {
        const auto& texts = ContextExtensions::l10n(this);
        // Recorded before the bar is shown, so another frame that handles the same state finds the
        // entry and adds no second bar.
        shown.insert(Kind::information);
        OmSnackBar::Options options;
        options.key = QStringLiteral("ConnectedQuorvaneInfoSnackBar");
        options.showCloseButton = true;
        // The bar may outlive the frame, so the callback captures the record weakly and the holder
        // by shared pointer, not the frame. The holder is reset because a state that still held
        // the information would open the bar again at the next health change.
        options.snackBarCallback = [record = QPointer<ShownSnackBars>(&shown), holder = m_info] {
            if (record)
                record->remove(Kind::information);
            holder->reset();
        };
        OmSnackBar::showSnackBar(this, 5s, informationText(*info, texts),
            texts.snackbar_connected_quorvane_info_title(), std::move(options));
    }
    handlePlugAndPlay(m_inputAssignment->state());
}

void OmPageContainer::handlePlugAndPlay(const std::shared_ptr<const app::UpdateState<domain::Group>>& state)
{
    // Other update states are ignored, and so is a null pointer, for which the cast also gives
    // null.
    if (!dynamic_cast<const app::InputAssignmentPlugAndPlayRemoved*>(state.get()))
        return;
    ShownSnackBars& shown = ShownSnackBars::of(this);
    // An error bar takes precedence here too; an information bar does not hold this one back.
    if (shown.contains(Kind::plugAndPlay) || shown.contains(Kind::error))
        return;
    const auto& texts = ContextExtensions::l10n(this);
    shown.insert(Kind::plugAndPlay);
    OmSnackBar::Options options;
    options.key = QStringLiteral("PlugAndPlayInformationSnackBar");
    options.showCloseButton = true;
    options.snackBarCallback = [record = QPointer<ShownSnackBars>(&shown)] {
        if (record)
            record->remove(Kind::plugAndPlay);
    };
    OmSnackBar::showSnackBar(this, 10s, texts.snackbar_exit_PlugAndPlay_Information(),
        texts.snackbar_exit_PlugAndPlay_Title(), std::move(options));
}

void OmPageContainer::showErrorDialog(const domain::SessionError& error, bool reloadAvailable)
{
    // A frame hidden under another page or tab leaves the error to the page the user sees.
    if (m_options.ignoreCommunicationError || !m_errorDialogs || !isVisible())
        return;
    // The dialog opens in a later call, outside the state handler that asked for it. The error is
    // copied into the call, and the weak pointer drops the request if the frame is destroyed
    // before then.
    foundation::postCall([self = QPointer<OmPageContainer>(this), error, reloadAvailable] {
        if (self)
            self->openErrorDialog(error, reloadAvailable);
    });
}

void OmPageContainer::openErrorDialog(const domain::SessionError& error, bool reloadAvailable)
{
    // The builder captures the connection and the window instead of the frame, since the dialog
    // service may run it, and its buttons may be pressed, when the frame no longer exists.
    std::function<QWidget*()> builder
        = [error, reloadAvailable, connection = m_connection, window = QPointer<QWidget>(window())] {
              const auto& texts = ContextExtensions::l10n();
              auto* logout = new OmTonalButton(texts.simple_text_constant_logout());
              logout->setObjectName(QStringLiteral("ErrorDialogLogoutButton"));
              logout->setOnPressed([logout, window, connection] {
                  // The dialog is closed first, then the session is left.
                  ContextExtensions::pop(logout);
                  leaveSession(window, connection, false);
              });
              auto* reload = new OmTonalButton(texts.simple_text_constant_reload());
              reload->setObjectName(QStringLiteral("ErrorDialogReloadButton"));
              // The reload button is part of the dialog in both cases; without reload it simply
              // gets no handler.
              if (reloadAvailable) {
                  reload->setOnPressed([reload, window, connection] {
                      ContextExtensions::pop(reload);
                      leaveSession(window, connection, true);
                  });
              }
              auto* dialog = new OmErrorDialog(error, logout, reload);
              dialog->setObjectName(QStringLiteral("OmErrorDialog"));
              return dialog;
          };
    // The dialog's result is not awaited, because its buttons do the leaving themselves.
    foundation::fireAndForget(
        m_errorDialogs->showConnectionErrorDialog<bool>(this, std::move(builder), error.group()),
        QStringLiteral("session error dialog"));
}

// Unlike showErrorDialog this does not ask whether the frame is visible. Several frames may pass
// the same warning on; the shared record, checked in openErrorSnackBar, lets the first one
// through.
void OmPageContainer::showErrorSnackBar(const domain::SessionError& error)
{
    if (m_options.ignoreCommunicationError)
        return;
    foundation::postCall([self = QPointer<OmPageContainer>(this), error] {
        if (self)
            self->openErrorSnackBar(error);
    });
}

void OmPageContainer::openErrorSnackBar(const domain::SessionError& error)
{
    ShownSnackBars& shown = ShownSnackBars::of(this);
    // The standing error bar closes only by its user, its time, logout or reload; never by a redraw.
    if (shown.contains(Kind::error))
        return;
    // Clears the place for the error bar. This comes before the check below, so a warning that
    // shows no bar of its own still removes the current one.
    OmSnackBar::removeCurrentSnackBar(this);
    // Once the hint counts as dismissed in the session information, the same warning opens no
    // further bar.
    if (!isForeignConfiguration(error) || m_health->sessionInformation().foreignConfigurationDismissed())
        return;
    const auto& texts = ContextExtensions::l10n(this);
    shown.insert(Kind::error);
    OmSnackBar::Options options;
    options.key = QStringLiteral("ErrorSnackBar");
    options.buttonLabel = texts.simple_text_constant_reload();
    options.buttonCallback = [window = QPointer<QWidget>(window()), connection = m_connection] {
        leaveSession(window, connection, true);
    };
    // When the bar goes, its entry must go too, or the record would hold back information and
    // plug-and-play bars from then on. The health holder is told as well, so the hint is not
    // repeated.
    options.snackBarCallback = [record = QPointer<ShownSnackBars>(&shown), health = m_health] {
        if (record)
            record->remove(Kind::error);
        health->dismissForeignConfigurationHint();
    };
    // The bar stands for up to 300 seconds, against 5 for the information and 10 for the
    // plug-and-play bar.
    OmSnackBar::showSnackBar(this, 300s, ErrorContent::getErrorMessage(error, texts),
        ErrorContent::getErrorTitle(error, texts), std::move(options));
}

void OmPageContainer::leaveSession(
    QPointer<QWidget> window, std::shared_ptr<app::QuorvaneConnectionCubit> connection, bool reload)
{
    // Without a window there are no bars to remove, but the connection call below still runs.
    // Clearing the record keeps old entries from blocking bars after a reload.
    if (window) {
        ShownSnackBars::of(window).clear();
        OmSnackBar::removeCurrentSnackBar(window);
    }
    if (reload)
        foundation::fireAndForget(connection->reconnect(), QStringLiteral("reload"));
    else
        foundation::fireAndForget(connection->disconnect(), QStringLiteral("logout"));
}

} // namespace ui
