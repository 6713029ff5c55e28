/*
 * Puts the Wi-Fi and Ethernet sections under an app bar with a save button and runs the dialogs
 * around saving and leaving. Each state from the holder goes through render, which updates the
 * button and both sections and compares the state with two remembered flags, so that load errors
 * and save outcomes are reported once, on the change. The dialog flows are coroutines that take
 * the page as a QPointer and copy the holders they need later before they first wait, because the
 * page may be gone when they go on.
 */
#include "presentation/quorvane_session/dashboard_page/network_settings/network_settings_page_content.h"

#include "application/quorvane_system/network_settings/network_settings_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/post_call.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/ethernet_settings.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/wifi_password_dialog.h"
#include "presentation/quorvane_session/dashboard_page/network_settings/wifi_settings.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/dialogs/om_hint_dialog.h"
#include "presentation/utils/om_widgets/dialogs/save_reminder_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/routes/router_view.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ui {
namespace {

using domain::DomainError;
using domain::WifiHotspotMode;

// Lets callbacks that cannot wait start a task; the text goes to fireAndForget as the task's
// label.
void run(QCoro::Task<> task, const char* what)
{
    foundation::fireAndForget(std::move(task), QString::fromLatin1(what));
}

// Shows a hint dialog and finishes once it has closed. The one dismissible flag applies both to
// the barrier and to going back, so the two ways out cannot disagree. The opened callback gets the
// dialog as soon as it is built, which is how a caller can keep hold of it.
QCoro::Task<std::optional<bool>> showHint(QWidget* context, QString title, QString text,
    std::optional<QString> closeLabel, bool dismissible, QString key = {},
    std::function<void(QWidget*)> opened = {})
{
    std::function<QWidget*()> build = [title, text, closeLabel, dismissible, key, opened] {
        auto* dialog = new OmHintDialog(title, text, false, closeLabel);
        dialog->setBackDismissible(dismissible);
        if (!key.isEmpty())
            dialog->setObjectName(key);
        if (opened)
            opened(dialog);
        return dialog;
    };
    auto showing = showOmDialog<bool>(context, std::move(build),
        { .barrierDismissible = dismissible, .logLabel = QString(), .showLoaderOverlay = false });
    co_return co_await std::move(showing);
}

} // namespace

NetworkSettingsPageContent::NetworkSettingsPageContent(std::shared_ptr<app::NetworkSettingsCubit> cubit,
    std::shared_ptr<app::QuorvaneConnectionCubit> connection, QWidget* parent)
    : QWidget(parent)
    , m_cubit(std::move(cubit))
    , m_connection(std::move(connection))
{
    auto* body = new QWidget;
    auto* sections = new QVBoxLayout(body);
    sections->setContentsMargins(0, 0, 0, 0);
    m_wifi = new WifiSettings(m_cubit);
    sections->addWidget(m_wifi);
    m_ethernet = new EthernetSettings(m_cubit);
    sections->addWidget(m_ethernet);
    sections->addStretch(1);
    OmPageContainer::Options options;
    options.scaffoldKey = QStringLiteral("NetworkSettingsContainer");
    options.appBar = static_cast<OmAppBar*>(appBar());
    options.body = new OmPlainScrollArea(body);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmPageContainer(std::move(options)));
    // This render uses the save button and both sections, so it must follow their creation; the
    // button is made inside appBar(). It shows the present state, and the subscription brings the
    // later ones.
    render(m_cubit->state());
    m_states = m_cubit->stream().listen([this](const app::NetworkSettingsState& state) { render(state); });
}

QWidget* NetworkSettingsPageContent::appBar()
{
    const auto& texts = ContextExtensions::l10n();
    m_save = new OmTonalButton(texts.simple_text_constant_save());
    m_save->setObjectName(QStringLiteral("NetworkSettingsSaveButton"));
    // The bar names its actions by place; the button inside keeps its own key.
    auto* action = new QWidget;
    auto* row = new QHBoxLayout(action);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(m_save);
    OmAppBar::Options options;
    options.showBackButton = true;
    options.onBack = [this] { back(); };
    options.title = texts.simple_text_constant_network_settings();
    options.actions = { action };
    auto* bar = new OmAppBar(std::move(options));
    bar->setObjectName(QStringLiteral("NetworkSettingsAppBar"));
    return bar;
}

void NetworkSettingsPageContent::loadWhenMissing()
{
    const app::NetworkSettingsState& state = m_cubit->state();
    // The page calls this on each show, so it must do nothing while settings are there or a load
    // is running. As long as there are none, a later show tries again.
    if (!state.quorvaneNetworkSettings() && !state.desiredNetworkSettings().isLoading)
        run(m_cubit->loadSettings(), "load network settings");
}

void NetworkSettingsPageContent::render(const app::NetworkSettingsState& state)
{
    const app::DesiredNetworkSettings& desired = state.desiredNetworkSettings();
    // The state is read from the holder at the press, not taken from this render, so the checks in
    // saveConfiguration see the latest edit.
    const OmButton::Callback save
        = [this] { run(saveConfiguration(QPointer(this), m_cubit->state()), "save network settings"); };
    // Without a callback the kit draws the button inactive.
    m_save->setOnPressed(desired.enableSaveButton ? save : OmButton::Callback());
    m_wifi->render(state);
    m_ethernet->render(state);
    followSaving(state);
    // Reports a load error only on the step from loading to not loading. A further state with the
    // same error finds m_wasLoading false and stays silent, as does an error while settings are
    // present.
    if (m_wasLoading && !desired.isLoading && desired.error && !state.quorvaneNetworkSettings())
        FailureContent::showSnackBar(
            this, std::make_exception_ptr(domain::DomainErrorException(*desired.error)));
    // Must come after the comparison above, which needs the previous state's value.
    m_wasLoading = desired.isLoading;
}

// One saving notice while the holder saves, however many states it publishes meanwhile; the outcome is
// shown once, when the save has ended.
void NetworkSettingsPageContent::followSaving(const app::NetworkSettingsState& state)
{
    // m_savingDialog remembers that a save is being followed. If isSaving runs false, true, true,
    // false, the second state posts the opening, the third does nothing and the fourth posts the
    // ending.
    const bool saving = state.desiredNetworkSettings().isSaving;
    if (saving && !m_savingDialog) {
        m_savingDialog = true;
        foundation::postCall([page = QPointer(this)] {
            if (page)
                run(showSavingDialog(page), "saving notice");
        });
    } else if (!saving && m_savingDialog) {
        m_savingDialog = false;
        // The state is captured by copy, so the outcome shown belongs to the state that ended the
        // save even if the holder has published another by the time the call runs.
        foundation::postCall([page = QPointer(this), state] {
            if (!page)
                return;
            // The notice is closed before the outcome is shown, so that the two do not stand on
            // the screen together.
            if (page->m_savingNotice)
                OmOverlayLayer::closeRouteHolding(page->m_savingNotice);
            page->saveEnded(state);
        });
    }
}

void NetworkSettingsPageContent::saveEnded(const app::NetworkSettingsState& state)
{
    // At most one outcome appears: a wrong configuration has its own dialog, another error gets a
    // snack bar, and the restart notice needs a save without error. A success that needs no
    // reconnect shows nothing more.
    const std::optional<DomainError>& error = state.desiredNetworkSettings().error;
    if (error == DomainError::wrongConfiguration)
        run(showInvalidConfigurationDialog(QPointer(this)), "invalid configuration");
    else if (error)
        FailureContent::showSnackBar(this, std::make_exception_ptr(domain::DomainErrorException(*error)));
    else if (state.desiredNetworkSettings().reconnectRequired)
        run(showRestartDialog(QPointer(this)), "restart notice");
}

void NetworkSettingsPageContent::back()
{
    // The same flag that makes the save button active decides whether to ask; without it the page
    // is left at once.
    if (!m_cubit->state().desiredNetworkSettings().enableSaveButton) {
        leave();
        return;
    }
    run(showSaveReminder(QPointer(this), m_cubit->state()), "save reminder");
}

void NetworkSettingsPageContent::leave()
{
    if (RouterView* router = RouterView::around(*this))
        router->pop();
}

// Asks for what the save still lacks, then saves. Client mode without a chosen network ends in a
// notice, and a cancelled password question ends the save before anything reaches the holder. The
// state is taken by value because desired refers into it and is used while the coroutine goes
// through its steps.
QCoro::Task<> NetworkSettingsPageContent::saveConfiguration(
    QPointer<NetworkSettingsPageContent> page, app::NetworkSettingsState state)
{
    const auto& texts = ContextExtensions::l10n();
    // The page must exist when the coroutine starts; after a wait only this copy of the holder is
    // used, so the save goes on without the page.
    const auto cubit = page->m_cubit;
    const app::DesiredNetworkSettings& desired = state.desiredNetworkSettings();
    if (desired.hotspotMode == WifiHotspotMode::client && !desired.wifiClientSsid) {
        auto hinting = showHint(page, texts.simple_text_constant_notice(),
            texts.network_settings_ssid_required_text(), QStringLiteral("OK"), true);
        co_await std::move(hinting);
        co_return;
    }
    if (state.requiresWifiClientPassword()) {
        const QString ssid = *desired.wifiClientSsid;
        auto asking = WifiPasswordDialog::ask(page, ssid);
        const std::optional<QString> password = co_await std::move(asking);
        if (!password)
            co_return;
        // The password has to be in the holder before saveChanges, which is given no arguments and
        // works from the holder alone.
        cubit->setWifiClient(ssid, *password);
    }
    co_await cubit->saveChanges();
}

QCoro::Task<> NetworkSettingsPageContent::showSavingDialog(QPointer<NetworkSettingsPageContent> page)
{
    const auto& texts = ContextExtensions::l10n();
    // Stores the notice in the page as it is built, so that followSaving can close it when the
    // save ends.
    std::function<void(QWidget*)> opened = [page](QWidget* notice) {
        if (page)
            page->m_savingNotice = notice;
    };
    auto showing = showHint(page, texts.simple_text_constant_notice(), texts.network_settings_saving_text(),
        std::nullopt, false, QStringLiteral("NetworkSettingsSavingDialog"), std::move(opened));
    co_await std::move(showing);
}

QCoro::Task<> NetworkSettingsPageContent::showRestartDialog(QPointer<NetworkSettingsPageContent> page)
{
    const auto& texts = ContextExtensions::l10n();
    // Copied before the wait, so the connection is ended even if the page has gone by the time the
    // notice closes.
    const auto connection = page->m_connection;
    auto showing
        = showHint(page, texts.simple_text_constant_reboot_title(), texts.simple_text_constant_reboot_text(),
            texts.simple_text_constant_understood(), true, QStringLiteral("NetworkSettingsRestartDialog"));
    co_await std::move(showing);
    // Comes after the notice, however it was closed, so the user can read the text while the
    // session still stands.
    co_await connection->disconnect();
}

QCoro::Task<> NetworkSettingsPageContent::showInvalidConfigurationDialog(
    QPointer<NetworkSettingsPageContent> page)
{
    const auto& texts = ContextExtensions::l10n();
    const auto cubit = page->m_cubit;
    auto showing = showHint(page, texts.network_settings_wrong_configuration_title(),
        texts.network_settings_wrong_configuration_text(), texts.simple_text_constant_understood(), true,
        QStringLiteral("NetworkSettingsInvalidConfigurationDialog"));
    co_await std::move(showing);
    // The rejected edit is dropped whether or not the page still exists; only leaving needs the
    // page.
    cubit->discardChanges();
    if (page)
        page->leave();
}

// Offers to save or discard the edit before leaving. Choosing to save runs the same steps as the
// save button but does not leave the page, while discarding does; closing the reminder by the
// barrier calls neither callback here.
QCoro::Task<> NetworkSettingsPageContent::showSaveReminder(
    QPointer<NetworkSettingsPageContent> page, app::NetworkSettingsState state)
{
    const auto cubit = page->m_cubit;
    std::function<QWidget*()> build = [page, state, cubit] {
        auto* reminder = new SaveReminderDialog(
            // The reminder closes first: the save may open a dialog of its own.
            [page, state] {
                foundation::postCall([page, state] {
                    if (page)
                        run(saveConfiguration(page, state), "save network settings");
                });
            },
            [page, cubit] {
                // The holder is captured on its own, so the edit is discarded even without the
                // page, and it is gone before the route is popped.
                cubit->discardChanges();
                if (page)
                    page->leave();
            });
        reminder->setObjectName(QStringLiteral("NetworkSettingsSaveReminderDialog"));
        return reminder;
    };
    auto showing = showOmDialog<bool>(page, std::move(build),
        { .barrierDismissible = true, .logLabel = QString(), .showLoaderOverlay = false });
    co_await std::move(showing);
}

} // namespace ui
