#include "presentation/connection_page/connection_page.h"

#include "application/om_solo_connection/om_solo_connection_cubit.h"
#include "application/quorvane_system/firmware_update/firmware_copy_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "application/quorvane_system/quorvane_discovery_cubit.h"
#include "application/quorvane_system/wifi_connection_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "infrastructure/stored_credentials/connection_preferences.h"
#include "l10n/app_localizations.h"
#include "presentation/connection_page/certificate_dialogs.h"
#include "presentation/connection_page/connection_page_menu.h"
#include "presentation/connection_page/insert_credentials_dialog.h"
#include "presentation/connection_page/insert_password_dialog.h"
#include "presentation/connection_page/manual_connection_page_content.h"
#include "presentation/connection_page/quorvane_service_discovery.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_app_icon.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tab.h"
#include "presentation/utils/permission_listener.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/om_theme.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

namespace ui {
namespace {

constexpr int contentIndex = 0;
constexpr int notConnectedIndex = 1;
// The tabs and their views: the controllers found, then the typed address.
constexpr int manualIndex = 1;

// Whatever way the dialog closed, its failure must not show in the next one.
QCoro::Task<> showThenReset(QPointer<QWidget> page, std::function<QWidget*()> builder, QString label,
    std::shared_ptr<app::QuorvaneConnectionCubit> connection)
{
    auto showing = showOmDialog<bool>(page, std::move(builder), OmDialogOptions { true, label, false });
    co_await std::move(showing);
    connection->resetFailureEvent();
}

void startDiscovery(const std::shared_ptr<app::QuorvaneDiscoveryCubit>& discovery)
{
    foundation::fireAndForget(discovery->discoveryStartRequested(), QStringLiteral("discovery start"));
}

} // namespace

ConnectionPage::ConnectionPage(foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
    , m_registry(registry)
{
    setObjectName(QStringLiteral("ConnectionPage"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_appBar = new OmAppBar({}, this);
    layout->addWidget(m_appBar);
}

ConnectionPage::~ConnectionPage() = default;

void ConnectionPage::pageFocusGained()
{
    if (!m_built)
        build();
    startDiscovery(m_discovery);
}

// The holders are reached through the window, so the page is built once it stands in the router.
void ConnectionPage::build()
{
    m_built = true;
    m_connection = HolderProvider::read<app::QuorvaneConnectionCubit>(*this);
    m_discovery = HolderProvider::read<app::QuorvaneDiscoveryCubit>(*this);
    const auto cloudAccount = HolderProvider::read<app::OmSoloConnectionCubit>(*this);
    cloudAccount->subscribe();
    foundation::fireAndForget(HolderProvider::read<app::FirmwareCopyCubit>(*this)->copyAssetsToDocuments(),
        QStringLiteral("firmware copy"));
    const auto& texts = ContextExtensions::l10n(this);
    m_body = new QStackedWidget;
    m_body->insertWidget(contentIndex, new QWidget);
    m_body->insertWidget(notConnectedIndex, notConnected());
    auto* listener = new PermissionListener(domain::Rationales::wifiName,
        texts.permission_location_rationale_location_services_title(),
        texts.permission_location_rationale_location_services_text(), m_body, this);
    static_cast<QVBoxLayout*>(layout())->addWidget(listener, 1);
    listener->listen();
    HolderProvider::watch<app::WifiConnectionCubit>(
        *this, [this](const app::WifiConnectionState& state) { renderNetwork(state); });
    m_login = m_connection->stream().listen(
        [this](const app::QuorvaneConnectionState& state) { handleLogin(state); });
    // The content comes a turn after the page's first picture: the application's first text measured and
    // drawn loads its fonts, and with the splash page's leave and the first paint it made one long turn.
    QTimer::singleShot(1ms, Qt::PreciseTimer, this, [this, cloudAccount] { buildContent(cloudAccount); });
}

void ConnectionPage::buildContent(const std::shared_ptr<app::OmSoloConnectionCubit>& cloudAccount)
{
    QWidget* standIn = m_body->widget(contentIndex);
    const int shown = m_body->currentIndex();
    m_body->insertWidget(contentIndex, content());
    m_body->removeWidget(standIn);
    standIn->deleteLater();
    m_body->setCurrentIndex(shown);
    // What reads the stored logins (the system's key store loads on its first use) starts a turn after the
    // content's first picture: the typed-address form (at once when its tab is chosen before) and the cloud
    // account's automatic login.
    QTimer::singleShot(1ms, Qt::PreciseTimer, this, [this, cloudAccount] {
        addManualView();
        foundation::fireAndForget(cloudAccount->performAutoLogin(), QStringLiteral("cloud account login"));
    });
}

QWidget* ConnectionPage::content()
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(16);
    layout->addSpacing(24);
    auto* logo = new OmAppIcon(AppIcons::quorvaneLogo, 50, std::nullopt, content);
    logo->setColorPick([](const OmTheme& theme) { return theme.color(OmColorExtension::logo); });
    layout->addWidget(logo, 0, Qt::AlignHCenter);
    layout->addSpacing(40);
    auto* title = new OmLabel(
        texts.simple_text_constant_desktop_login_title(), OmTextExtension::pageHeaderText, content);
    title->setObjectName(QStringLiteral("searchingText"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    m_tabs = new OmTabBar(content);
    m_tabs->setObjectName(QStringLiteral("ConnectionPageTabs"));
    m_tabs->addTab(new OmTab(std::nullopt, texts.simple_text_constant_connect_mdns_tab()));
    m_tabs->addTab(new OmTab(std::nullopt, texts.simple_text_constant_connect_manual_tab()));
    m_tabs->setFixedWidth(650);
    layout->addWidget(m_tabs, 0, Qt::AlignHCenter);
    m_views = new QStackedWidget(content);
    m_views->addWidget(new QuorvaneServiceDiscovery(
        m_discovery, [this](const domain::QuorvaneAdvertisement& found) { openPasswordDialog(found); }));
    m_views->setFixedWidth(650);
    layout->addWidget(m_views, 1, Qt::AlignHCenter);
    connect(m_tabs, &OmTabBar::currentChanged, m_views, [this](int index) {
        if (QWidget* focused = QApplication::focusWidget(); focused && m_views->isAncestorOf(focused))
            focused->clearFocus();
        if (index == manualIndex)
            addManualView();
        m_views->setCurrentIndex(index);
    });
    m_tabs->setCurrentIndex(0);
    auto* scrolling = new QScrollArea;
    scrolling->setObjectName(QStringLiteral("ConnectionPageScroll"));
    scrolling->setFrameShape(QFrame::NoFrame);
    scrolling->setWidgetResizable(true);
    scrolling->setWidget(content);
    return scrolling;
}

void ConnectionPage::addManualView()
{
    if (m_manualView)
        return;
    m_manualView
        = new ManualConnectionPageContent(m_connection, m_registry.get<infra::ConnectionPreferences>());
    m_views->insertWidget(manualIndex, m_manualView);
}

QWidget* ConnectionPage::notConnected()
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* hint = new QWidget;
    hint->setObjectName(QStringLiteral("NotConnectedToWifi"));
    auto* layout = new QVBoxLayout(hint);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addStretch(1);
    layout->addWidget(new OmAppIcon(AppIcons::wifiWarning, 70, std::nullopt, hint), 0, Qt::AlignHCenter);
    layout->addSpacing(32);
    auto* title
        = new OmLabel(texts.connection_network_not_connected_title(), OmTextExtension::pageHeaderText, hint);
    title->setObjectName(QStringLiteral("WifiNotConnectedTitle"));
    title->setAlignment(Qt::AlignCenter);
    // Unbroken, the large title would hold every page of the window at its width.
    title->setWordWrap(true);
    layout->addWidget(title);
    layout->addSpacing(24);
    auto* text
        = new OmLabel(texts.connection_network_not_connected_description(), OmTextExtension::bodyText, hint);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addStretch(1);
    return hint;
}

void ConnectionPage::renderNetwork(const app::WifiConnectionState& state)
{
    const auto* connected = state.as<app::WifiConnectionState::Connected>();
    if (connected)
        startDiscovery(m_discovery);
    else if (state.is<app::WifiConnectionState::NotConnected>())
        m_discovery->stopDiscovery();
    OmAppBar::Options options;
    auto* menuButton = new OmAppBarActionButton(QString(), AppIcons::cog, [this] { openMenu(); });
    menuButton->setObjectName(QStringLiteral("ConnectionPageContextMenuButton"));
    options.actions = { menuButton };
    if (connected) {
        options.trailingText = connected->networkName.isEmpty()
            ? ContextExtensions::l10n(this).connection_discovery_network_replacement()
            : connected->networkName;
    }
    auto* bar = new OmAppBar(options, this);
    bar->setObjectName(QStringLiteral("ConnectionPageAppBar"));
    swapWidget(*layout(), m_appBar, bar);
    m_body->setCurrentIndex(connected ? contentIndex : notConnectedIndex);
}

void ConnectionPage::handleLogin(const app::QuorvaneConnectionState& state)
{
    const QPointer<QWidget> self(this);
    if (state.is<app::QuorvaneConnectionState::Authorized>()) {
        if (auto* router = qobject_cast<RouterView*>(parentWidget()); router && router->topPage() == this)
            router->push(PageRouteInfo(routes::sessionRoot));
    } else if (const auto* unconfirmed = state.as<app::QuorvaneConnectionState::CertificateUnconfirmed>()) {
        foundation::fireAndForget(CertificateDialogs::confirmUnknown(
                                      self, m_connection, unconfirmed->host, unconfirmed->fingerprint),
            QStringLiteral("certificate"));
    } else if (const auto* changed = state.as<app::QuorvaneConnectionState::CertificateChanged>()) {
        foundation::fireAndForget(CertificateDialogs::reportChanged(self, m_connection, changed->host,
                                      changed->presentedFingerprint, changed->pinnedFingerprint),
            QStringLiteral("certificate"));
    }
}

void ConnectionPage::openPasswordDialog(const domain::QuorvaneAdvertisement& advertisement)
{
    std::function<QWidget*()> builder
        = [connection = m_connection, preferences = m_registry.get<infra::ConnectionPreferences>(),
              advertisement] { return new InsertPasswordDialog(advertisement, connection, preferences); };
    foundation::fireAndForget(
        showThenReset(QPointer<QWidget>(this), std::move(builder), QStringLiteral("password"), m_connection),
        QStringLiteral("password dialog"));
}

void ConnectionPage::openMenu()
{
    foundation::fireAndForget(ConnectionPageMenu::open(QPointer<QWidget>(this), &m_registry,
                                  [self = QPointer(this)] {
                                      if (self)
                                          self->openCredentialsDialog();
                                  }),
        QStringLiteral("connection page menu"));
}

void ConnectionPage::openCredentialsDialog()
{
    std::function<QWidget*()> builder
        = [connection = m_connection, preferences = m_registry.get<infra::ConnectionPreferences>()] {
              return new InsertCredentialsDialog(connection, preferences);
          };
    foundation::fireAndForget(showThenReset(QPointer<QWidget>(this), std::move(builder),
                                  QStringLiteral("credentials"), m_connection),
        QStringLiteral("credentials dialog"));
}

} // namespace ui
