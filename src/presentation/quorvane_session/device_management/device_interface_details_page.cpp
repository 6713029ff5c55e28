/*
 * Presents one DALI line and the devices on it. Construction leaves an empty layout; the first
 * focus builds the widgets, starts the reads and subscribes, and a timer turn later the devices
 * are drawn. Line states pick m_shown and refresh the title, the actions and the header; device
 * states redraw only the device part, which combines the line with both device lists. User actions
 * work on m_shown, which may be empty, and the entries of the settings menu hold the page through
 * a QPointer, since it can go while a menu or dialog is open.
 */
#include "presentation/quorvane_session/device_management/device_interface_details_page.h"

#include "application/light_management/device_interfaces_management/device_interface_management_bloc.h"
#include "application/light_management/device_interfaces_management/get_device_interface_cubit.h"
#include "application/light_management/device_management/delete_devices_cubit.h"
#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/utils/update_state/update_failure.h"
#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "domain/quorvane_system/quorvane_connection/quorvane.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_source.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/device_management/dialogs/full_scan_dialog.h"
#include "presentation/quorvane_session/device_management/dialogs/show_delete_device_interface_dialog.h"
#include "presentation/quorvane_session/device_management/show_failure.h"
#include "presentation/quorvane_session/device_management/widgets/device_failure_side_sheet.h"
#include "presentation/quorvane_session/device_management/widgets/device_management_body.h"
#include "presentation/quorvane_session/device_management/widgets/device_management_header.h"
#include "presentation/quorvane_session/device_management/widgets/interface_control_bottom_sheet.h"
#include "presentation/quorvane_session/device_management/widgets/switchable_app_bar_action.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/read_again_if_failed.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/device_assignments_route_args.h"
#include "presentation/utils/routes/router_view.h"

#include <QTimer>
#include <QVBoxLayout>

namespace ui {
namespace {

// Registration is checked first, so without a registered connection the answer is no and its
// features are not asked for.
bool isApexController(foundation::ServiceLocator& registry)
{
    return registry.isRegistered<domain::Quorvane>()
        && registry.get<domain::Quorvane>()->features().contains(domain::QuorvaneFeature::apex);
}

QString titleFor(const std::optional<domain::DeviceInterface>& shown, const l10n::AppLocalizations& texts)
{
    if (shown && shown->type() == domain::DeviceInterfaceType::daliEthernet) {
        // A line without details, or with details of another kind, makes the cast null and falls
        // through to the general title.
        if (const auto* ethernet
            = dynamic_cast<const domain::EthernetDeviceInterfaceDetails*>(shown->details().get()))
            return ethernet->mac().text();
    }
    return texts.simple_text_constant_devices(2);
}

// No line counts as not scanning, so callers that need a line have to test for one as well.
bool isScanning(const std::optional<domain::DeviceInterface>& shown)
{
    return shown && shown->scanInformation().active;
}

} // namespace

DeviceInterfaceDetailsPage::DeviceInterfaceDetailsPage(
    std::optional<domain::DeviceInterface> selectedInterface, foundation::ServiceLocator& registry,
    QWidget* parent)
    : QWidget(parent)
    , m_selected(std::move(selectedInterface))
    , m_registry(registry)
    , m_isApex(isApexController(registry))
    , m_deletion(registry.get<app::DeleteDevicesCubit>())
{
    setObjectName(QStringLiteral("DeviceInterfaceDetailsPage"));
    HolderProvider::provide(*this, m_deletion);
    // The layout installs itself on the page, which owns it from then on; build reaches it through
    // layout().
    new QVBoxLayout(this);
    layout()->setContentsMargins(0, 0, 0, 0);
}

DeviceInterfaceDetailsPage::~DeviceInterfaceDetailsPage() = default;

std::optional<domain::DeviceInterface> DeviceInterfaceDetailsPage::resolveShown(
    const app::GetDeviceInterfaceState& state, const std::optional<domain::DeviceInterface>& selected)
{
    const auto* loaded = std::get_if<app::GetDeviceInterfaceLoaded>(&state);
    // Ruling out an empty list here is what makes begin() valid at the end.
    if (!loaded || loaded->usedInterfaceStates.isEmpty())
        return std::nullopt;
    if (selected) {
        // Only the id of the selected line is compared and the loaded row is returned, so the page
        // shows the current scan state and not the route's older copy. With A, B and C in use, a
        // selected B gives the loaded B; once B is no longer in use, the result is A.
        for (const app::DeviceInterfaceState& row : loaded->usedInterfaceStates) {
            if (row.deviceInterface.id() == selected->id())
                return row.deviceInterface;
        }
    }
    return loaded->usedInterfaceStates.begin()->deviceInterface;
}

void DeviceInterfaceDetailsPage::pageFocusGained()
{
    // The session's holders are reached through the window, so the page is built once it stands in it.
    if (!m_built)
        build();
    else
        readListsAgainIfFailed();
    // This comes after the build on the first focus, because m_interfaces is null until then.
    foundation::fireAndForget(m_interfaces->checkDetailedScanProgress(m_shown),
        QStringLiteral("Following the shown line's search"));
}

// Lists whose read failed are read again when the user comes back to the page.
void DeviceInterfaceDetailsPage::readListsAgainIfFailed()
{
    readAgainIfFailed(
        m_physical, &app::GetPhysicalDevicesCubit::getDevices, QStringLiteral("Loading the devices"));
    readAgainIfFailed(m_interfaces, &app::GetDeviceInterfaceCubit::loadDeviceInterfaces,
        QStringLiteral("Loading the DALI lines"));
    readAgainIfFailed(
        m_logical, &app::GetLogicalDevicesCubit::getDevices, QStringLiteral("Loading the logical devices"));
}

void DeviceInterfaceDetailsPage::pageFocusLost()
{
    // A page that loses the focus before it was built has followed no search.
    if (m_built)
        foundation::fireAndForget(m_interfaces->stopDetailedScanProgresses());
}

void DeviceInterfaceDetailsPage::build()
{
    m_built = true;
    m_interfaces = HolderProvider::read<app::GetDeviceInterfaceCubit>(*this);
    m_physical = HolderProvider::read<app::GetPhysicalDevicesCubit>(*this);
    m_logical = HolderProvider::read<app::GetLogicalDevicesCubit>(*this);
    m_management = HolderProvider::read<app::DeviceInterfaceManagementBloc>(*this);
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);

    m_header = new DeviceManagementHeader([this] { startSearch(); }, [this] { openControl(); });
    m_body = new DeviceManagementBody(
        [this](const domain::PhysicalDeviceValue& device) { openFailureSheet(device); });
    m_noDevices = new OmInfoTile(
        texts.device_management_no_devices_found_title(), texts.device_management_no_devices_found_text());
    m_noDevices->setObjectName(QStringLiteral("NoDevicesFoundTile"));
    m_noDevices->hide();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_header);
    column->addWidget(new OmPlainScrollArea(m_body), 1);
    // Stays hidden until showDevicesAfterFirstPaint has filled it.
    m_body->hide();
    column->addWidget(m_noDevices);

    OmPageContainer::Options options;
    options.appBar = buildAppBar();
    options.body = content;
    options.scaffoldKey = QStringLiteral("DeviceInterfaceDetails");
    layout()->addWidget(new OmPageContainer(std::move(options)));

    // The session's holders keep the devices they read current: read only what nothing has read yet.
    if (!m_isApex) {
        if (!std::holds_alternative<app::GetPhysicalDevicesLoaded>(m_physical->state()))
            foundation::fireAndForget(m_physical->getDevices(), QStringLiteral("Loading the devices"));
        // Unlike the devices, the lines are read whatever state their cubit is in. On an apex
        // controller this page starts neither read.
        foundation::fireAndForget(
            m_interfaces->loadDeviceInterfaces(), QStringLiteral("Loading the DALI lines"));
    }
    readLogicalDevicesAfterPaint();
    // The watches follow the building of the widgets because the render methods write into the
    // title, the header and the body. Device states that arrive before the first paint end at the
    // check in renderDevices.
    HolderProvider::watch<app::GetDeviceInterfaceCubit>(
        *this, [this](const app::GetDeviceInterfaceState& state) { renderInterfaces(state); });
    HolderProvider::watch<app::GetPhysicalDevicesCubit>(
        *this, [this](const app::GetPhysicalDevicesState&) { renderDevices(); });
    HolderProvider::watch<app::GetLogicalDevicesCubit>(
        *this, [this](const app::GetLogicalDevicesState&) { renderDevices(); });
    listenForFailures();
    showDevicesAfterFirstPaint();
}

// The push, the page's build and its first paint make one turn: the line's devices are picked from the
// installation's thousands, sorted and laid out in a timer turn after it. Until then the page shows its
// header above an empty body.
void DeviceInterfaceDetailsPage::showDevicesAfterFirstPaint()
{
    // The page is the timer's context, so the call lapses if the page is destroyed first.
    QTimer::singleShot(std::chrono::milliseconds(1), Qt::PreciseTimer, this, [this] {
        // Set first, since renderDevices returns at once without it; the body is shown only when
        // it has its content.
        m_devicesDue = true;
        renderDevices();
        m_body->show();
    });
}

// Read only where nothing has read them or reads them now (the line overview starts their read). Gathering
// the installation's logical devices takes milliseconds before its first pause: a timer lets the page's first
// paint, a posted event, come first. Until they are read the page shows its loading tiles either way.
void DeviceInterfaceDetailsPage::readLogicalDevicesAfterPaint()
{
    // A failed read counts as unread and is tried again. The test runs now and once more when the
    // timer fires, because another user of the same cubit may have started the read in between.
    const auto unread = [](const app::GetLogicalDevicesState& state) {
        return !std::holds_alternative<app::GetLogicalDevicesLoaded>(state)
            && !std::holds_alternative<app::GetLogicalDevicesLoading>(state);
    };
    if (!unread(m_logical->state()))
        return;
    // The callback shares ownership of the cubit and does not reach it through the page.
    foundation::TimeSource::singleShot(std::chrono::milliseconds(1), this, [logical = m_logical, unread] {
        if (unread(logical->state()))
            foundation::fireAndForget(logical->getDevices(), QStringLiteral("Loading the logical devices"));
    });
}

OmAppBar* DeviceInterfaceDetailsPage::buildAppBar()
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    m_title = new OmAppBarTitle(titleFor(std::nullopt, texts), QString());
    m_assignmentAction = new SwitchableAppBarAction(texts.simple_text_constant_device_assignment(),
        AppIcons::floorplanAssign, [this] { openAssignment(); });
    m_assignmentAction->hide();
    OmAppBar::Options options;
    options.showBackButton = m_isApex;
    options.onBack = [this] {
        if (RouterView* router = RouterView::around(*this))
            router->pop();
    };
    options.titleWidget = m_title;
    options.actions = { new OmAppBarActionButton(QString(), AppIcons::cog, [this] { openSettings(); }),
        m_assignmentAction };
    return new OmAppBar(std::move(options));
}

void DeviceInterfaceDetailsPage::renderInterfaces(const app::GetDeviceInterfaceState& state)
{
    // Comes first: the title, the header and the devices below are all drawn from it.
    m_shown = resolveShown(state, m_selected);
    m_title->titleLabel()->setText(titleFor(m_shown, ContextExtensions::l10n(this)));
    // Without a line the action is hidden; during a search it stays visible but cannot be used.
    m_assignmentAction->setUsable(m_shown && !isScanning(m_shown));
    m_assignmentAction->setVisible(m_shown.has_value());
    m_header->render(m_shown);
    renderDevices();
}

void DeviceInterfaceDetailsPage::renderDevices()
{
    if (!m_devicesDue)
        return;
    m_body->render(m_shown, m_physical->state(), m_logical->state());
    const auto* devices = std::get_if<app::GetPhysicalDevicesLoaded>(&m_physical->state());
    // Lists that are still loading or have failed do not count as empty, so the note appears only
    // once the devices are known.
    const bool noDeviceAnywhere
        = devices && devices->lights.isEmpty() && devices->sensors.isEmpty() && devices->switches.isEmpty();
    // The note speaks of the whole installation. If this line has no devices but another line has
    // one, it stays hidden.
    m_noDevices->setVisible(m_shown && !isScanning(m_shown) && noDeviceAnywhere);
}

void DeviceInterfaceDetailsPage::listenForFailures()
{
    // The subscriptions are kept as members because their handlers capture the page. Both sources
    // go through showFailure and so follow its focus rule.
    m_managementFailures = m_management->stream().listen([this](const auto& state) {
        if (const auto* failure = app::asUpdateFailure(state))
            showFailure(failure->error());
    });
    m_deletionFailures = m_deletion->stream().listen([this](const auto& state) {
        if (const auto* failure = app::asUpdateFailure(state))
            showFailure(failure->error());
    });
}

void DeviceInterfaceDetailsPage::showFailure(domain::DomainError error)
{
    // The page the user sees tells; a covered one stays quiet.
    if (hasPageFocus())
        showFailureSnackBar(this, error);
}

void DeviceInterfaceDetailsPage::startSearch()
{
    if (!m_shown)
        return;
    // The search is requested before either follow-up call, as those ask for the progress of a
    // search. The first follows the line's overall progress, the second the detail shown while
    // this page has the focus.
    m_management->add(app::StartScan { *m_shown, domain::InterfaceScanType::partial });
    foundation::fireAndForget(
        m_interfaces->checkScanProgresses({ *m_shown }), QStringLiteral("Following a DALI search"));
    foundation::fireAndForget(m_interfaces->checkDetailedScanProgress(m_shown),
        QStringLiteral("Following the shown line's search"));
}

void DeviceInterfaceDetailsPage::openControl()
{
    if (m_shown)
        foundation::fireAndForget(InterfaceControlBottomSheet::open(this, *m_shown, m_management));
}

void DeviceInterfaceDetailsPage::openAssignment()
{
    if (!m_shown)
        return;
    // The route carries only the line's id, not the line itself; outside a router view nothing
    // happens.
    if (RouterView* router = RouterView::around(*this))
        router->push(PageRouteInfo(routes::deviceAssignments,
            std::make_shared<const DeviceAssignmentsRouteArgs>(true, m_shown->id())));
}

void DeviceInterfaceDetailsPage::openFailureSheet(const domain::PhysicalDeviceValue& device)
{
    foundation::fireAndForget(DeviceFailureSideSheet::open(this, device, m_deletion));
}

// Each entry keeps a copy of the line shown when the menu opened. A state that arrives while the
// menu is open may change m_shown, but the chosen action still applies to the line the user saw.
void DeviceInterfaceDetailsPage::openSettings()
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    QList<OmContextMenuEntryInformation> entries;
    QPointer self(this);
    if (m_isApex) {
        // Without a shown line there is nothing to delete.
        entries.append({ QStringLiteral("DeleteInterfaceEntry"), texts.simple_text_constant_delete(),
            AppIcons::deleteBin,
            [self, shown = m_shown] {
                foundation::fireAndForget(deleteShown(self, shown), QStringLiteral("Deleting a DALI line"));
            },
            m_shown.has_value() });
    }
    // The last value makes the entry usable: it needs a line, and no search may be running on it.
    entries.append({ QStringLiteral("FullScanEntry"), texts.device_management_dialog_full_scan_title(),
        AppIcons::searchReset,
        [self, shown = m_shown] {
            // The menu closes before the search dialog opens, whereas deleting keeps the menu
            // until its question is answered.
            OmBaseDialog::close(self);
            if (self && shown)
                foundation::fireAndForget(
                    runFullScan(self, *shown), QStringLiteral("DALI search with reset"));
        },
        m_shown && !isScanning(m_shown) });
    foundation::fireAndForget(
        OmContextMenu::right(this, { { texts.simple_text_constant_settings(), entries } }));
}

// The parameters are held by value, so they outlast the suspension while the dialog asks.
QCoro::Task<> DeviceInterfaceDetailsPage::deleteShown(
    QPointer<DeviceInterfaceDetailsPage> self, std::optional<domain::DeviceInterface> shown)
{
    foundation::OrderedSet<domain::DeviceInterface> lines;
    if (shown)
        lines.insert(*shown);
    auto asking = showDeleteDeviceInterfaceDialog(self, lines);
    const std::optional<bool> deleted = co_await std::move(asking);
    // The page may have been destroyed while the question was open.
    if (!self)
        co_return;
    // The menu closes once the question is answered.
    OmBaseDialog::close(self);
    // A dismissed dialog gives no value and counts as a no. After a deletion the page leaves for
    // the overview, because its line is gone.
    if (deleted.value_or(false)) {
        if (RouterView* router = RouterView::around(*self))
            router->navigateTo(PageRouteInfo(routes::deviceInterfaceOverview));
    }
}

QCoro::Task<> DeviceInterfaceDetailsPage::runFullScan(
    QPointer<DeviceInterfaceDetailsPage> self, domain::DeviceInterface shown)
{
    // The caller has checked self, so it is valid up to the first suspension. Nothing touches the
    // page after the wait, which is why no second check follows; code added there would need one.
    auto asking = FullScanDialog::open(self, shown, self->m_management, self->m_interfaces);
    co_await std::move(asking);
}

} // namespace ui
