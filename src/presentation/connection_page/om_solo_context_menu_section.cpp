/*
 * Shows the cloud account as a tile that is rebuilt as a whole from the current account and
 * monitoring states. Two subscriptions made in the constructor trigger that rebuild for the
 * section's whole life. A third one, which opens the progress and result dialogs of the monitoring
 * cloud, runs from a show event to the next hide event. Taps go to the cubits as detached tasks,
 * and their outcome comes back through the streams. Actions that close the menu fetch the window
 * for their dialog first.
 */
#include "presentation/connection_page/om_solo_context_menu_section.h"

#include "application/monitoring_cloud/monitoring_cloud_cubit.h"
#include "application/om_solo_connection/om_solo_connection_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_download_cubit.h"
#include "domain/platform/web_browser_adapter.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/connection_page/om_solo_user_avatar.h"
#include "presentation/firmware_download/firmware_download_dialog.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/dialogs/om_alert_dialog.h"
#include "presentation/utils/om_widgets/dialogs/om_progress_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_filled_button.h"
#include "presentation/utils/om_widgets/om_info_bubble.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/styles/box_decoration.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/om_theme.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ui {
namespace {

using Monitoring = app::MonitoringCloudState;

// A label in the family's own weight and size, coloured by the theme's text colour.
OmLabel* styledLabel(const QString& text, int weight, double size, const QString& objectName)
{
    auto* label = new OmLabel(text, OmTextExtension::bodyText);
    label->setObjectName(objectName);
    // Weight and size are captured by value, since the label keeps the function beyond this call.
    // The remaining properties come from whichever theme is passed in.
    label->setStylePick([weight, size](const OmTheme& theme) {
        TextStyle style = theme.text(OmTextExtension::bodyText);
        style.weight = weight;
        style.size = size;
        return style;
    });
    return label;
}

// Equal stretches on both sides share the spare width, which keeps the child in the middle. The
// layout makes the child a child widget of the returned box.
QWidget* centred(QWidget* child)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    row->addWidget(child);
    row->addStretch(1);
    return box;
}

// The child is wrapped even when the shimmer is off, so the widget structure is the same in both
// cases.
QWidget* shimmering(QWidget* child, bool active)
{
    return new OmShimmer(child, active);
}

// Stacks the children from top to bottom in list order and takes them over as child widgets.
// Margins and spacing are zero, so gaps have to be passed in as VSpace entries.
QWidget* column(const QList<QWidget*>& children)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* child : children)
        layout->addWidget(child);
    return box;
}

// The content of a result dialog. It holds its own strings, so a builder can carry it by value.
struct MonitoringDialog
{
    QString title;
    QString text;
    AppIcons icon;
};

// Gives the dialog for a state that ends a switch of the monitoring cloud, and nothing for
// activating and notRegistered. deactivateMonitoring() dereferences the result for inactive
// without a check, so that case has to keep returning a value.
std::optional<MonitoringDialog> resultDialogOf(Monitoring state, const l10n::AppLocalizations& texts)
{
    switch (state) {
    case Monitoring::active:
        return MonitoringDialog { texts.simple_text_constant_monitoring_cloud_connection_successful_title(),
            texts.simple_text_constant_monitoring_cloud_connection_successful_sub_title(),
            AppIcons::checkCircle };
    case Monitoring::inactive:
        return MonitoringDialog { texts.simple_text_constant_monitoring_cloud_deactivated_title(),
            texts.simple_text_constant_monitoring_cloud_deactivated_sub_title(), AppIcons::checkCircle };
    case Monitoring::alreadyRegistered:
        return MonitoringDialog { texts.simple_text_constant_monitoring_cloud_already_registered_title(),
            texts.simple_text_constant_monitoring_cloud_already_registered_sub_title(), AppIcons::warning };
    case Monitoring::error:
        return MonitoringDialog { texts.simple_text_constant_monitoring_cloud_not_connectable_title(),
            texts.simple_text_constant_monitoring_cloud_not_connectable_sub_title(), AppIcons::warning };
    // The progress dialog covers activating. Both states are listed instead of a default, so that
    // a compiler can warn when an enumerator is added and not handled here.
    case Monitoring::activating:
    case Monitoring::notRegistered:
        break;
    }
    return std::nullopt;
}

void showResult(QWidget* context, const MonitoringDialog& dialog)
{
    // The dialog data is copied into the builder because the caller's object may be a temporary,
    // as in deactivateMonitoring().
    std::function<QWidget*()> builder = [dialog] {
        auto* alert = new OmAlertDialog(dialog.title, dialog.text, {}, std::nullopt, dialog.icon);
        alert->setObjectName(QStringLiteral("MonitoringCloudResultDialog"));
        return alert;
    };
    foundation::fireAndForget(
        showOmDialog<bool>(context, std::move(builder), OmDialogOptions { true, dialog.title, false }),
        QStringLiteral("monitoring cloud result"));
}

} // namespace

OmSoloContextMenuSection::OmSoloContextMenuSection(
    bool showMonitoringCloud, Dependencies dependencies, QWidget* parent)
    : QWidget(parent)
    , m_showMonitoringCloud(showMonitoringCloud)
    , m_dependencies(std::move(dependencies))
    , m_column(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("OmSoloContextMenuSection"));
    m_column->setContentsMargins(OmResponsive::innerInformationTilePadding().toMargins());
    m_column->setSpacing(0);
    // The first content is built directly, so the tile is filled before either stream has reported
    // a change.
    render();
    m_cloudAccountStates = m_dependencies.cloudAccount->stream().listen(
        [this](const app::OmSoloConnectionState&) { render(); });
    // The monitoring state decides which monitoring entry the menu offers, so a change of it needs
    // a new build as well.
    m_monitoringRenders = m_dependencies.monitoring->stream().listen([this](const Monitoring&) { render(); });
}

void OmSoloContextMenuSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window is remembered while the section is shown, because dialogs may be opened when the
    // menu has already closed.
    m_window = window();
    // Qt can send several show events without a hide event that ends the subscription, for
    // instance when a window is restored. The check keeps a second listener from opening every
    // dialog twice.
    if (!m_monitoringDialogs.isActive()) {
        m_monitoringDialogs = m_dependencies.monitoring->stream().listen(
            [this](const Monitoring& state) { followMonitoring(state); });
    }
    foundation::fireAndForget(
        m_dependencies.cloudAccount->checkLoginStatus(), QStringLiteral("cloud account status"));
}

void OmSoloContextMenuSection::hideEvent(QHideEvent* event)
{
    // A hidden section opens no monitoring dialogs. The two render subscriptions go on, so its
    // content is up to date when it is shown again.
    m_monitoringDialogs.cancel();
    QWidget::hideEvent(event);
}

// Paints the tile's background behind the child widgets. The theme is read at every paint, so a
// repaint is enough to pick up another one.
void OmSoloContextMenuSection::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    BoxDecorations::omInfoTile(currentTheme()).paint(painter, rect());
}

// Builds the complete content anew and exchanges it for the old one in a single step. Logged out,
// the column has six parts: header, gap, gap, teaser, gap and login button. Logged in and online,
// the menu entries stand between the first two gaps and make it seven. An error text also adds one
// part, just above the button.
void OmSoloContextMenuSection::render()
{
    const app::OmSoloConnectionState& state = m_dependencies.cloudAccount->state();
    const auto* loggedIn = state.as<app::OmSoloConnectionState::LoggedIn>();
    QList<QWidget*> parts { header(state), new VSpace(Insets::xl()) };
    // Being logged in is not enough for the entries: while the portal is offline they are left
    // out.
    if (loggedIn && loggedIn->isOnline)
        parts.append(menuEntries());
    parts.append({ new VSpace(Insets::xl()), userInfo(state), new VSpace(Insets::xl()) });
    if (QWidget* error = errorText(state))
        parts.append(error);
    parts.append(loginLogoutButton(state));
    QWidget* content = column(parts);
    swapWidget(*m_column, m_content, content);
}

QWidget* OmSoloContextMenuSection::header(const app::OmSoloConnectionState& state)
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(
        styledLabel(texts.simple_text_constant_ombrix(), 600, 20, QStringLiteral("OmSoloHeaderBrand")));
    layout->addWidget(
        styledLabel(texts.simple_text_constant_solo(), 400, 20, QStringLiteral("OmSoloHeaderProduct")));
    layout->addStretch(1);
    // The indicator appears for a logged-in account alone. The connected text is turned to upper
    // case, while the offline text is shown as translated.
    if (const auto* loggedIn = state.as<app::OmSoloConnectionState::LoggedIn>()) {
        const QString text = loggedIn->isOnline ? texts.simple_text_constant_connected().toUpper()
                                                : texts.simple_text_constant_offline();
        auto* bubble = new OmInfoBubble(text, !loggedIn->isOnline);
        bubble->setObjectName(QStringLiteral("OmSoloConnectionIndicator"));
        layout->addWidget(bubble);
    }
    return row;
}

// The firmware download is offered in every menu built here, the monitoring entry above it just
// where the constructor asked for it.
QWidget* OmSoloContextMenuSection::menuEntries()
{
    const auto& texts = ContextExtensions::l10n(this);
    QList<QWidget*> entries;
    if (m_showMonitoringCloud)
        entries.append(monitoringEntry());
    entries.append(new OmContextMenuEntry({ QStringLiteral("FirmwareDownloadEntry"),
        texts.connection_page_ctx_menu_firmware_download_menu_item(), AppIcons::download,
        [this] { openFirmwareDownload(); } }));
    return column(entries);
}

QWidget* OmSoloContextMenuSection::monitoringEntry()
{
    const auto& texts = ContextExtensions::l10n(this);
    const Monitoring state = m_dependencies.monitoring->state();
    // After an error, or while the cloud is inactive or not registered, the entry offers the
    // activation, so a failed attempt can be repeated. The other states, alreadyRegistered among
    // them, lead to the deactivation entry below.
    if (state == Monitoring::error || state == Monitoring::inactive || state == Monitoring::notRegistered) {
        return new OmContextMenuEntry({ QStringLiteral("ActivateMonitoringCloudEntry"),
            texts.simple_text_constant_activate_monitoring_cloud(), AppIcons::monitoringCloud, [this] {
                foundation::fireAndForget(
                    m_dependencies.monitoring->activateMonitoring(), QStringLiteral("monitoring activation"));
            } });
    }
    // While the activation runs the entry is shown but does nothing.
    std::function<void()> onTap = [] {};
    if (state != Monitoring::activating)
        onTap = [this] { deactivateMonitoring(); };
    return new OmContextMenuEntry({ QStringLiteral("DeactivateMonitoringCloudEntry"),
        texts.simple_text_constant_deactivate_monitoring_cloud(), AppIcons::monitoringCloud,
        std::move(onTap) });
}

// Everything but LoggedIn gets the teaser, so it also shows during a logout, while the button
// below still reads as logout.
QWidget* OmSoloContextMenuSection::userInfo(const app::OmSoloConnectionState& state)
{
    if (const auto* loggedIn = state.as<app::OmSoloConnectionState::LoggedIn>())
        return userDetails(*loggedIn);
    auto* teaser
        = new OmLabel(ContextExtensions::l10n(this).ombrix_solo_teaser_text(), OmTextExtension::bodyText);
    teaser->setObjectName(QStringLiteral("OmSoloTeaser"));
    teaser->setWordWrap(true);
    return teaser;
}

QWidget* OmSoloContextMenuSection::userDetails(const app::OmSoloConnectionState::LoggedIn& loggedIn)
{
    // An account can be logged in before its details have arrived. Name and email then both show
    // the loading text under a shimmer, and the details are not dereferenced.
    const bool loading = !loggedIn.userDetails;
    const bool phone = OmResponsive::isPhone(this);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The portal address is asked for when the avatar is tapped, not when the row is built.
    const auto openPortal = [this] {
        m_dependencies.browser->openWebPage(m_dependencies.cloudAccount->getPortalUri().toString());
    };
    layout->addWidget(
        shimmering(new OmSoloUserAvatar(loggedIn.userDetails, phone ? 22 : 35, openPortal), loading));
    // The gap grows with the interface scale: at a scale of 1.5 it is 12 on a phone and 24
    // elsewhere.
    layout->addWidget(new HSpace((phone ? 8 : 16) * Insets::scale()));
    const QString loadingText = ContextExtensions::l10n(this).simple_text_constant_loading();
    const QString name = loading
        ? loadingText
        : loggedIn.userDetails->lastName + QStringLiteral(", ") + loggedIn.userDetails->firstName;
    const QString email = loading ? loadingText : loggedIn.userDetails->email;
    auto* lines = new QWidget;
    auto* linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->setSpacing(0);
    // The stretches above and below centre the two lines vertically beside the avatar. The factor
    // 1 in the row further down gives the lines the width that the avatar and the gap leave over.
    linesLayout->addStretch(1);
    linesLayout->addWidget(shimmering(styledLabel(name, 600, 16, QStringLiteral("OmSoloUserName")), loading));
    linesLayout->addWidget(VSpace::sm());
    linesLayout->addWidget(
        shimmering(styledLabel(email, 400, 16, QStringLiteral("OmSoloUserEmail")), loading));
    linesLayout->addStretch(1);
    layout->addWidget(lines, 1);
    return row;
}

// Returns null when the state has no error, and render() then adds nothing. The gap below the text
// is part of the returned column, so it comes and goes with the text.
QWidget* OmSoloContextMenuSection::errorText(const app::OmSoloConnectionState& state)
{
    const auto& texts = ContextExtensions::l10n(this);
    QString text;
    if (state.is<app::OmSoloConnectionState::ReLoginNecessary>())
        text = texts.connection_page_ctx_menu_om_solo_relogin_necessary();
    else if (state.is<app::OmSoloConnectionState::Error>())
        text = texts.connection_page_ctx_menu_om_solo_error();
    else
        return nullptr;
    auto* label = new OmLabel(text, OmTextExtension::bodyText);
    label->setObjectName(QStringLiteral("OmSoloErrorText"));
    label->setWordWrap(true);
    return column({ label, new VSpace(Insets::xl()) });
}

QWidget* OmSoloContextMenuSection::loginLogoutButton(const app::OmSoloConnectionState& state)
{
    const auto& texts = ContextExtensions::l10n(this);
    const auto* loggedIn = state.as<app::OmSoloConnectionState::LoggedIn>();
    // LoggingOut keeps the logout button in place until the state changes, instead of switching to
    // the login button at once.
    if (loggedIn || state.is<app::OmSoloConnectionState::LoggingOut>()) {
        auto* logout = new OmTextIconButton(texts.simple_text_constant_logout(), AppIcons::logout, [this] {
            foundation::fireAndForget(
                m_dependencies.cloudAccount->logout(), QStringLiteral("cloud account logout"));
        });
        logout->setObjectName(QStringLiteral("OmSoloLogoutButton"));
        // During LoggingOut there is no loggedIn, so the first test already yields true and the
        // pointer is not dereferenced. A logged-in account shimmers when offline and stays plain
        // when online.
        return centred(shimmering(logout, !loggedIn || !loggedIn->isOnline));
    }
    auto* login = new OmFilledButton(texts.simple_text_constant_login(), [this] { logIn(); });
    login->setObjectName(QStringLiteral("OmSoloLoginButton"));
    return centred(shimmering(login, state.is<app::OmSoloConnectionState::LoggingIn>()));
}

// The login comes back through the link of the application's scheme.
void OmSoloContextMenuSection::logIn()
{
    // Without an address no browser is opened. FullyEncoded keeps the percent-encoding, so that
    // escaped characters in the query reach the browser unchanged.
    if (const std::optional<QUrl> address
        = m_dependencies.cloudAccount->loadUrlWithAuthorizationCredentials())
        m_dependencies.browser->openWebPage(address->toString(QUrl::FullyEncoded));
}

void OmSoloContextMenuSection::openFirmwareDownload()
{
    // The reset comes before the request, so that it clears the state of an earlier download and
    // not what this request reports.
    m_dependencies.firmwareDownload->reset();
    foundation::fireAndForget(
        m_dependencies.firmwareDownload->getAllAvailableVersions(), QStringLiteral("firmware versions"));
    // The window is fetched before the menu is popped, and the dialog is opened on it, so the
    // dialog does not stand in the menu that is closing.
    QWidget* context = dialogContext();
    OmOverlayLayer::pop(this);
    foundation::fireAndForget(
        FirmwareDownloadDialog::open(context), QStringLiteral("firmware download dialog"));
}

// The answer of the switch-off is not waited for: the dialog tells at once that it is off.
void OmSoloContextMenuSection::deactivateMonitoring()
{
    foundation::fireAndForget(
        m_dependencies.monitoring->deactivateMonitoring(), QStringLiteral("monitoring deactivation"));
    // Ends the dialog listener first. Otherwise the inactive state that follows the switch-off
    // could bring up the same result dialog a second time. The next show event subscribes again.
    m_monitoringDialogs.cancel();
    QWidget* context = dialogContext();
    OmOverlayLayer::pop(this);
    showResult(context, *resultDialogOf(Monitoring::inactive, ContextExtensions::l10n(this)));
}

// Turns monitoring states into dialogs: activating opens the progress dialog, and a state with a
// result replaces it by the result dialog. For notRegistered nothing happens, and a progress
// dialog that is open stays.
void OmSoloContextMenuSection::followMonitoring(Monitoring state)
{
    const auto& texts = ContextExtensions::l10n(this);
    if (state == Monitoring::activating) {
        // A progress dialog from an earlier activation is closed first, since m_progress can track
        // just one.
        closeProgress();
        // The builder may run when the section no longer exists. The dialog is then still created,
        // but nothing records it. The texts are captured by address, so they have to outlive the
        // builder.
        QPointer self(this);
        std::function<QWidget*()> builder = [self, texts = &texts] {
            auto* dialog = new OmProgressDialog(
                texts->simple_text_constant_monitoring_cloud_connection_process_title(),
                texts->simple_text_constant_monitoring_cloud_connection_process_sub_title(), std::nullopt,
                OmButtonData<bool> {});
            dialog->setObjectName(QStringLiteral("MonitoringCloudProgressDialog"));
            if (self)
                self->m_progress = dialog;
            return dialog;
        };
        foundation::fireAndForget(showOmDialog<bool>(dialogContext(), std::move(builder),
                                      OmDialogOptions { true, QStringLiteral("monitoring progress"), false }),
            QStringLiteral("monitoring progress"));
        return;
    }
    if (const std::optional<MonitoringDialog> result = resultDialogOf(state, texts)) {
        // The progress dialog goes before the result appears, so the two do not lie on top of each
        // other.
        closeProgress();
        showResult(dialogContext(), *result);
    }
}

// Only the progress dialog this section opened: when the user closed it already, no other route goes.
void OmSoloContextMenuSection::closeProgress()
{
    // The pointer is a QPointer and turns null by itself once the dialog is destroyed, so there is
    // nothing to close after that.
    if (!m_progress)
        return;
    OmOverlayLayer::closeRouteHolding(m_progress);
    // Cleared by hand because the dialog may live on for a moment after its route is closed. A
    // second call then returns early.
    m_progress = nullptr;
}

QWidget* OmSoloContextMenuSection::dialogContext() const
{
    // Before the first show event no window has been remembered, and the section's current window
    // is used instead. The same happens when the remembered window has been destroyed.
    return m_window ? m_window.data() : window();
}

} // namespace ui
