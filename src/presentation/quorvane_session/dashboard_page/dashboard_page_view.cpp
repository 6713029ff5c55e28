/*
 * Puts the dashboard behind a chain of gate widgets and keeps its title and menu in step with the
 * session. The first showEvent starts the work: handleLogin takes the present connection state and
 * then the later ones, and buildChain replaces the chain when the user's administrator standing
 * changes. Each gate receives a function that builds what lies behind it, and the innermost one
 * calls frame for the app bar and content. The title and content come from frame, so methods that
 * can run earlier test for them.
 */
#include "presentation/quorvane_session/dashboard_page/dashboard_page_view.h"

#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "application/monitoring_cloud/monitoring_cloud_cubit.h"
#include "application/quorvane_system/quorvane_connection_cubit.h"
#include "application/quorvane_system/session/get_quorvane_cubit.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/backups/export_backup_process.h"
#include "presentation/quorvane_session/dashboard_page/dashboard_controller_menu.h"
#include "presentation/quorvane_session/dashboard_page/dashboard_page_content.h"
#include "presentation/quorvane_session/dashboard_page/gates/data_preloading_check.h"
#include "presentation/quorvane_session/dashboard_page/gates/firmware_update_check.h"
#include "presentation/quorvane_session/dashboard_page/gates/migration_check.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/structure_filter/om_filter_button.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QVBoxLayout>

namespace ui {
namespace {

// Both the longest hostname a phone shows whole and the number of characters kept from a longer
// one.
constexpr qsizetype phoneHostnameLength = 17;

} // namespace

DashboardPageView::DashboardPageView(foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
    , m_registry(registry)
    , m_quorvane(registry.get<domain::Quorvane>())
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Keeps the end of a long name. On a phone, 17 characters stay as they are, while a name of 20
// loses its first 3 and becomes three dots plus the last 17.
QString DashboardPageView::displayedHostname(const QString& hostname, bool phone)
{
    if (!phone || hostname.size() <= phoneHostnameLength)
        return hostname;
    return QStringLiteral("...") + hostname.right(phoneHostnameLength);
}

// The holders above the page are reachable once it stands in the session's window.
void DashboardPageView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt sends a show event each time the widget is shown again; the flag keeps the subscription
    // and the first login handling to a single run.
    if (m_started)
        return;
    m_started = true;
    const auto connection = HolderProvider::read<app::QuorvaneConnectionCubit>(*this);
    // The present state is handled directly before listening. Should the stream deliver the same
    // state again, handleLogin drops it as equal to the last one.
    handleLogin(connection->state());
    m_login = connection->stream().listen(
        [this](const app::QuorvaneConnectionState& state) { handleLogin(state); });
}

// The phone test may answer differently at the new size, so the name is shortened or restored from
// the full hostname.
void DashboardPageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    showHostname();
}

void DashboardPageView::pageFocusGained()
{
    if (m_content)
        m_content->pageFocusGained();
}

void DashboardPageView::pageFocusLost()
{
    if (m_content)
        m_content->pageFocusLost();
}

// Only an authorized state changes m_user. Any other state leaves the last user in place, so the
// chain and the menu's rights stay as they were while the connection passes through other states.
void DashboardPageView::handleLogin(const app::QuorvaneConnectionState& state)
{
    if (m_lastLogin == state)
        return;
    m_lastLogin = state;
    if (const auto* authorized = state.as<app::QuorvaneConnectionState::Authorized>()) {
        m_user = authorized->user;
        if (authorized->user.role() == domain::UserRole::admin) {
            const auto monitoring = HolderProvider::read<app::MonitoringCloudCubit>(*this);
            foundation::fireAndForget(
                monitoring->checkCurrentMonitoringState(), QStringLiteral("monitoring"));
        }
    }
    // The user must be stored before this comparison. While m_chainForAdministrator is still empty
    // it differs from both true and false, so the first state handled builds a chain even without
    // a user; later a new chain needs a change of role.
    if (m_chainForAdministrator != isAdministrator())
        buildChain();
}

// A user not known yet gets the plain chain: no firmware or migration step runs on a guess.
bool DashboardPageView::isAdministrator() const
{
    return m_user && m_user->role() == domain::UserRole::admin;
}

// The role is recorded first because frame reads it. The record subscription is dropped before the
// old chain goes, as frame subscribes again only for an administrator and a former administrator's
// subscription would otherwise live on.
void DashboardPageView::buildChain()
{
    m_chainForAdministrator = isAdministrator();
    m_quorvaneStates = {};
    delete m_chain;
    if (*m_chainForAdministrator) {
        m_chain = administratorChain(this);
    } else {
        m_chain = new DataPreloadingCheck(
            m_registry, [this] { preloaded(); }, [this](QWidget* parent) { return frame(parent); }, this);
    }
    layout()->addWidget(m_chain);
}

// Read from the bottom up: firmware check, preloading, backup, migration, backup, then the frame.
// Each function captures the next one by value, since a gate may call it after this method has
// returned. Called only when isAdministrator is true, which guarantees that m_user holds a user.
QWidget* DashboardPageView::administratorChain(QWidget* parent)
{
    const domain::User user = *m_user;
    const auto innerBackup = [this](QWidget* parent) {
        return new ExportBackupProcess([this](QWidget* parent) { return frame(parent); }, parent);
    };
    const auto migration
        = [user, innerBackup](QWidget* parent) { return new MigrationCheck(user, innerBackup, parent); };
    const auto outerBackup
        = [migration](QWidget* parent) { return new ExportBackupProcess(migration, parent); };
    const auto preloading = [this, outerBackup](QWidget* parent) {
        return new DataPreloadingCheck(
            m_registry, [this] { preloaded(); }, outerBackup, parent);
    };
    return new FirmwareUpdateCheck(preloading, parent);
}

// Runs when the innermost gate lets the user through. Holders are read from `parent`, which stands
// inside the gates, so those provided by a gate on the way are found too.
QWidget* DashboardPageView::frame(QWidget* parent)
{
    const auto& texts = ContextExtensions::l10n(this);
    const auto filter = HolderProvider::read<app::StructureFilterCubit>(*parent);
    m_title = new OmAppBarTitle(texts.simple_text_constant_overview(),
        displayedHostname(m_quorvane->hostname(), OmResponsive::isPhone(parent)));
    m_title->setObjectName(QStringLiteral("DashboardTitle"));
    OmAppBar::Options bar;
    bar.titleWidget = m_title;
    bar.actions = { new OmAppBarActionButton(QString(), AppIcons::cog, [this] { openMenu(); }),
        new OmFilterButton(filter->shouldShowViewToggle(), false) };
    auto* appBar = new OmAppBar(bar);
    appBar->setObjectName(QStringLiteral("DashboardAppBar"));
    auto* body = new QWidget(parent);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_content = new DashboardPageContent(m_registry, body);
    column->addWidget(m_content);
    OmPageContainer::Options options;
    options.appBar = appBar;
    options.body = body;
    options.scaffoldKey = QStringLiteral("DashboardPage");
    auto* page = new OmPageContainer(std::move(options), parent);
    // For other users the title keeps the record taken from the registry in the constructor.
    if (*m_chainForAdministrator) {
        const auto records = HolderProvider::read<app::GetQuorvaneCubit>(*parent);
        // The current record is applied before listening, so a name that arrived while the gates
        // were still closed is not missed.
        followQuorvane(records->state());
        m_quorvaneStates
            = records->stream().listen([this](const app::GetQuorvaneState& state) { followQuorvane(state); });
    }
    // Measured on this view, as on later resizes, whereas the title's first text was measured on
    // `parent`.
    showHostname();
    return page;
}

// A rename shows the new name as soon as the controller's record arrives.
void DashboardPageView::followQuorvane(const app::GetQuorvaneState& state)
{
    // The hostname and the menu both use m_quorvane, so it is replaced only by a record that is
    // really there; any other state keeps the last one.
    if (state.status != app::GetQuorvaneStatus::quorvaneAvailable || !state.quorvane)
        return;
    m_quorvane = *state.quorvane;
    showHostname();
}

// Resizing can happen before frame has made the title, in which case there is nothing to update.
void DashboardPageView::showHostname()
{
    if (!m_title || !m_title->subtitleLabel())
        return;
    m_title->subtitleLabel()->setText(displayedHostname(m_quorvane->hostname(), OmResponsive::isPhone(this)));
}

// The menu gets the controller and the role as they are now; a change while it is open shows the
// next time it is opened.
void DashboardPageView::openMenu()
{
    foundation::fireAndForget(
        DashboardControllerMenu::open({ this, &m_registry, m_quorvane, isAdministrator() }),
        QStringLiteral("menu"));
}

// The device lists are read once, when the preloading first let the dashboard through; a read that failed is
// tried again when the user comes back to the dashboard.
void DashboardPageView::preloaded()
{
    // A chain built anew for another role may call this again. By then the cubit has normally left
    // its initial state, and no second read starts.
    const auto devices = HolderProvider::read<app::GetPhysicalDevicesCubit>(*this);
    if (std::holds_alternative<app::GetPhysicalDevicesInitial>(devices->state()))
        foundation::fireAndForget(devices->getDevices(), QStringLiteral("devices"));
}

} // namespace ui
