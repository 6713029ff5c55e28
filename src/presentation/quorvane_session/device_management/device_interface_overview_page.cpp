/*
 * Lists the DALI lines in two sections, those in use and those available, with a MAC filter, a
 * gateway update banner and a selection sheet. The first focus schedules build, which reads the
 * session's holders, makes the widgets and subscribes to the states. Line states refresh the
 * filtered copies m_inUse and m_available; device and selection states only redraw the sections
 * from those copies. Tiles are keyed by what they show and kept in one cache per grid. Actions go
 * to the bloc or the cubits, whose states come back through the same subscriptions.
 */
#include "presentation/quorvane_session/device_management/device_interface_overview_page.h"

#include "application/light_management/device_interfaces_management/device_interface_management_bloc.h"
#include "application/light_management/device_interfaces_management/gateway_update_cubit.h"
#include "application/light_management/device_interfaces_management/get_device_interface_cubit.h"
#include "application/light_management/device_management/get_logical_devices_cubit.h"
#include "application/light_management/device_management/get_physical_devices_cubit.h"
#include "application/light_management/selection_cubits/selected_device_interfaces_cubit.h"
#include "application/light_management/utils/device_interface_filter.h"
#include "application/light_management/utils/update_state/update_failure.h"
#include "domain/light_management/device_interface/ethernet_device_interface_details.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/async/time_source.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/device_management/dialogs/add_device_interface_manually_dialog.h"
#include "presentation/quorvane_session/device_management/dialogs/gateway_update_dialog.h"
#include "presentation/quorvane_session/device_management/show_failure.h"
#include "presentation/quorvane_session/device_management/widgets/device_interface_management_bottom_sheet.h"
#include "presentation/quorvane_session/device_management/widgets/switchable_app_bar_action.h"
#include "presentation/quorvane_session/device_management/widgets/wrapped_tiles.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/inputs/om_mac_filter_input_field.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_bottom_sheet.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_overlay_route.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/status_dialog/dialog_expansion_tile.h"
#include "presentation/utils/om_widgets/tiles/om_device_interface_tile.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/read_again_if_failed.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/device_interface_details_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QHBoxLayout>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace ui {
namespace {

// The tab's fade over a page shown lasts 400 ms.
constexpr std::chrono::milliseconds afterTheTabsFade { 500 };

QString counted(const QString& title, qsizetype count)
{
    return title + QStringLiteral(" (") + QString::number(count) + u')';
}

// The counts of one line; failing turns true with the first device whose status is not ok and
// stays true for the rest of the pass.
struct DeviceCounts
{
    int lights = 0;
    int sensors = 0;
    int switches = 0;
    bool failing = false;
};

// Every line's devices, counted in one pass over the session's devices.
QHash<QString, DeviceCounts> countsByLine(const app::GetPhysicalDevicesState& state)
{
    QHash<QString, DeviceCounts> counts;
    const auto* loaded = std::get_if<app::GetPhysicalDevicesLoaded>(&state);
    // Until the devices are loaded each line reads as having none and shows no error badge.
    if (!loaded)
        return counts;
    // A line's devices come one after the other: its entry is looked up once for each run of them, not for
    // each of the installation's thousands of devices.
    const auto add = [&counts](const domain::PhysicalDeviceSet& devices, int DeviceCounts::*kind) {
        // Both pointers start anew for each kind. The first points into a device of the set, the
        // second into the hash; a rehash would move the entries, but the hash grows only where the
        // second pointer is fetched again.
        const QString* lineId = nullptr;
        DeviceCounts* line = nullptr;
        for (const domain::PhysicalDeviceValue& device : devices) {
            // Devices on lines A, A, B, A cost three lookups instead of four: the second A reuses
            // the entry, and the last one finds the earlier counts again.
            if (!lineId || device->deviceInterfaceId() != *lineId) {
                lineId = &device->deviceInterfaceId();
                line = &counts[*lineId];
            }
            ++(line->*kind);
            line->failing = line->failing || device->status() != domain::DeviceStatus::ok;
        }
    };
    add(loaded->lights, &DeviceCounts::lights);
    add(loaded->sensors, &DeviceCounts::sensors);
    add(loaded->switches, &DeviceCounts::switches);
    return counts;
}

// What a tile shows (the line by the number of its value); a tile is made again only when this changes.
QString tileKey(const app::DeviceInterfaceState& state, int lineVersion, bool selected,
    const DeviceCounts& counts, bool canScan)
{
    // A line of version 2 that is idle, unselected, ready to scan and without failures, with 12
    // lights, 3 sensors and 4 switches, ends in |2|0010|12,3,4. The commas keep counts of 1 and 12
    // apart from 11 and 2. Anything new that a tile draws has to enter the key, or a kept tile
    // goes on showing the old value.
    return state.deviceInterface.id() + u'|' + QString::number(lineVersion) + u'|'
        + QString::number(state.isUpdating) + QString::number(selected) + QString::number(canScan)
        + QString::number(counts.failing) + u'|' + QString::number(counts.lights) + u','
        + QString::number(counts.sensors) + u',' + QString::number(counts.switches);
}

} // namespace

DeviceInterfaceOverviewPage::DeviceInterfaceOverviewPage(
    foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
    , m_selection(registry.get<app::SelectedDeviceInterfacesCubit>())
{
    setObjectName(QStringLiteral("DeviceInterfaceOverviewPage"));
    HolderProvider::provide(*this, m_selection);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

DeviceInterfaceOverviewPage::~DeviceInterfaceOverviewPage() = default;

// Gives each section one tile to show while the lists load. Its unknown connection state leaves it
// without a scan button and keeps a tap from opening a details page. Name, MAC and IP skip
// validation because a loading text would be no valid address.
app::DeviceInterfaceState DeviceInterfaceOverviewPage::loadingPlaceholder()
{
    const QString loading = ContextExtensions::l10n().simple_text_constant_loading();
    const domain::DeviceInterface placeholder(QString(), domain::Name::withoutValidation(loading.trimmed()),
        domain::DeviceInterfaceConnectionState::unknown, domain::DeviceInterfaceType::unknown,
        domain::LightParameter(),
        std::make_shared<const domain::EthernetDeviceInterfaceDetails>(
            domain::MAC::withoutValidation(loading, true), domain::IP::withoutValidation(),
            domain::DaliLane::none),
        domain::InterfaceScanInformation {
            .type = domain::InterfaceScanType::unknown, .active = false, .progress = 100 },
        domain::InterfaceScanError::none, false, false);
    return { placeholder, true };
}

void DeviceInterfaceOverviewPage::pageFocusGained()
{
    // The session's holders are reached through the window, so the page is built once it stands in it: from a
    // short timer, so that the turn that shows the tab stays short (its fade hides the page meanwhile).
    if (!m_built) {
        // The exchange returns the old flag, so a second focus before the timer fires schedules no
        // second build, which would add another frame and another set of subscriptions. The page
        // is the timer's context, so the call lapses if the page is destroyed first.
        if (!std::exchange(m_buildScheduled, true))
            QTimer::singleShot(1, Qt::PreciseTimer, this, &DeviceInterfaceOverviewPage::build);
        return;
    }
    // Lists whose read failed are read again when the user comes back to the page.
    readAgainIfFailed(
        m_physical, &app::GetPhysicalDevicesCubit::getDevices, QStringLiteral("Loading the devices"));
    readAgainIfFailed(m_interfaces, &app::GetDeviceInterfaceCubit::loadDeviceInterfaces,
        QStringLiteral("Loading the DALI lines"));
}

void DeviceInterfaceOverviewPage::pageFocusLost()
{
    // Covered by another page or tab: the selection (and with it the selection sheet) goes. Without one there
    // is nothing to clear, and the sections are not laid out again while the next page opens.
    if (m_built && m_selection->hasSelection())
        m_selection->clearSelection();
}

void DeviceInterfaceOverviewPage::build()
{
    m_built = true;
    // The holders come first: the reads, the widgets' callbacks and the subscriptions below all
    // use them.
    m_physical = HolderProvider::read<app::GetPhysicalDevicesCubit>(*this);
    m_interfaces = HolderProvider::read<app::GetDeviceInterfaceCubit>(*this);
    m_gatewayUpdate = HolderProvider::read<app::GatewayUpdateCubit>(*this);
    m_management = HolderProvider::read<app::DeviceInterfaceManagementBloc>(*this);
    // The session's holder keeps the devices it read current: read only if nothing has read them yet.
    if (!std::holds_alternative<app::GetPhysicalDevicesLoaded>(m_physical->state()))
        foundation::fireAndForget(m_physical->getDevices(), QStringLiteral("Loading the devices"));
    // Only the initial state starts a check, so a result or a running check the session already
    // has is not asked for again.
    if (std::holds_alternative<app::GatewayUpdateInit>(m_gatewayUpdate->state()))
        foundation::fireAndForget(m_gatewayUpdate->load(), QStringLiteral("Checking for gateway updates"));

    OmPageContainer::Options options;
    options.appBar = buildAppBar();
    options.body = new OmPlainScrollArea(buildContent());
    options.scaffoldKey = QStringLiteral("DeviceInterfaceOverview");
    auto* frame = new OmPageContainer(std::move(options));
    // Kept because selectionChanged shows the selection sheet over this frame.
    m_frame = frame;
    layout()->addWidget(frame);

    // This watch has to follow the building of the bar and the content: render writes into the
    // reload action, the banner and both grids.
    HolderProvider::watch<app::GetDeviceInterfaceCubit>(
        *this, [this](const app::GetDeviceInterfaceState& state) {
            // The read hangs on the state and not on the build: when the cubit reports its initial
            // loading state, the lines are asked for.
            if (std::holds_alternative<app::GetDeviceInterfaceInitialLoading>(state))
                foundation::fireAndForget(
                    m_interfaces->loadDeviceInterfaces(), QStringLiteral("Loading the DALI lines"));
            render();
        });
    HolderProvider::watch<app::GatewayUpdateCubit>(
        *this, [this](const app::GatewayUpdateState&) { renderBanner(); });
    // The sections drawn above count the devices as they are now: only later states draw them again.
    m_physicalStates = m_physical->stream().listen([this](const auto&) { renderSections(); });
    m_selectionStates = m_selection->stream().listen([this](const auto&) { selectionChanged(); });
    // Without the focus the page stays quiet, since the details page listens for the same bloc's
    // failures and tells them itself.
    m_managementFailures = m_management->stream().listen([this](const auto& state) {
        // The add-manually dialog shows its own failure.
        if (const auto* failure = app::asUpdateFailure(state); failure && hasPageFocus() && !m_addDialogOpen)
            showFailureSnackBar(this, failure->error());
    });
    readLogicalDevicesOnceFaded();
}

// A line's page shows its devices by their logical devices. Gathering those of a large installation takes
// tens of milliseconds, in slices that would share their turns with the building and painting of the line's
// page: they are read while this page stands, once the tab's fade over it is over, unless anything has read
// them before.
void DeviceInterfaceOverviewPage::readLogicalDevicesOnceFaded()
{
    foundation::TimeSource::singleShot(afterTheTabsFade, this, [this] {
        const auto logical = HolderProvider::read<app::GetLogicalDevicesCubit>(*this);
        // Only the initial state counts here; a read that is running, done or failed is left
        // alone. The details page, by contrast, asks again after a failure.
        if (std::holds_alternative<app::GetLogicalDevicesInitial>(logical->state()))
            foundation::fireAndForget(logical->getDevices(), QStringLiteral("Loading the logical devices"));
    });
}

OmAppBar* DeviceInterfaceOverviewPage::buildAppBar()
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    auto* reload = new SwitchableAppBarAction(
        texts.simple_text_constant_update(), AppIcons::refresh, [this] { reloadEverything(); });
    m_reloadAction = reload;
    OmAppBar::Options options;
    options.title = texts.simple_text_constant_devices(2);
    options.actions = { reload,
        new OmAppBarActionButton(texts.device_interface_management_add_manually(), AppIcons::addGateway,
            [this] { addManually(); }) };
    return new OmAppBar(std::move(options));
}

QWidget* DeviceInterfaceOverviewPage::buildContent()
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(static_cast<int>(Insets::lg()));
    // The container keeps its place above the filter for good, while renderBanner swaps what is in
    // it.
    m_banner = new QWidget;
    new QVBoxLayout(m_banner);
    m_banner->layout()->setContentsMargins(0, 0, 0, 0);
    m_banner->hide();
    column->addWidget(m_banner);
    // Typing asks no cubit for anything: render filters the loaded lists again, so a shorter text
    // brings lines back.
    auto* filter = new OmMacFilterInputField(
        texts.simple_text_constant_mac_address(), {}, [this](const QString& text) {
            m_filter = text;
            render();
        });
    filter->setObjectName(QStringLiteral("MacSearchTextField"));
    filter->setFixedWidth(300);
    column->addWidget(filter);

    m_inUseGrid = new WrappedTiles(15 * Insets::scale());
    m_inUseGrid->setObjectName(QStringLiteral("InUseGrid"));
    m_inUseGrid->setTileSize(OmResponsive::minDoubleColumnWidth(), OmResponsive::maxDoubleColumnWidth(), 200);
    // The page first shows under the tab's fade.
    m_inUseGrid->buildAfterFirstShow();
    // Takes the grid's place while no line is in use; renderSections shows exactly one of the two.
    m_addInterfacesTile = new OmInfoTile(texts.device_interface_management_info_add_interfaces_title(),
        texts.device_interface_management_info_add_interfaces_text(), AppIcons::members);
    m_addInterfacesTile->setObjectName(QStringLiteral("AddInterfacesTile"));
    m_inUseSection = new DialogExpansionTile(
        texts.simple_text_constant_in_use(), { m_inUseGrid, m_addInterfacesTile }, true);
    m_inUseSection->setObjectName(QStringLiteral("InUseSection"));
    column->addWidget(m_inUseSection);
    column->addWidget(buildAvailableHeader());
    m_availableGrid = new WrappedTiles(15 * Insets::scale());
    m_availableGrid->setObjectName(QStringLiteral("AvailableGrid"));
    m_availableGrid->setTileSize(OmResponsive::minDoubleColumnWidth(), OmResponsive::maxDoubleColumnWidth(),
        OmResponsive::availableDeviceInterfaceTileHeight());
    m_availableGrid->buildAfterFirstShow();
    column->addWidget(m_availableGrid);
    column->addStretch(1);
    return content;
}

QWidget* DeviceInterfaceOverviewPage::buildAvailableHeader()
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    m_availableTitle = new OmLabel(
        counted(texts.simple_text_constant_available(), 0), OmTextExtension::groupSectionHeaderText);
    m_availableTitle->setObjectName(QStringLiteral("AvailableTitle"));
    row->addWidget(m_availableTitle);
    row->addStretch(1);
    // The button gets its handler in renderSections, which takes it away again when no available
    // line is free.
    m_addAll = new OmTonalButton(texts.device_interface_management_add_all());
    m_addAll->setObjectName(QStringLiteral("AddAllButton"));
    row->addWidget(m_addAll);
    return header;
}

void DeviceInterfaceOverviewPage::render()
{
    // First, because renderSections draws from the copies refreshed here.
    takeFilteredStates();
    const auto& state = m_interfaces->state();
    // The two loading states switch the action off, so a reload cannot be started on top of
    // another; after a failure it is usable and the user can try again.
    m_reloadAction->setUsable(!std::holds_alternative<app::GetDeviceInterfaceInitialLoading>(state)
        && !std::holds_alternative<app::GetDeviceInterfaceReloading>(state));
    renderBanner();
    renderSections();
}

void DeviceInterfaceOverviewPage::takeFilteredStates()
{
    const auto& state = m_interfaces->state();
    if (const auto* loaded = std::get_if<app::GetDeviceInterfaceLoaded>(&state)) {
        m_loading = false;
        // The copies hold only lines that pass the filter, and the titles' counts and addAll work
        // on them: with five lines available and two matching, the title says 2 and adding all
        // takes those two.
        m_available = app::DeviceInterfaceFilter::filterDeviceInterfaceStatesByMac(
            loaded->availableInterfaceStates, m_filter);
        m_inUse = app::DeviceInterfaceFilter::filterDeviceInterfaceStatesByMac(
            loaded->usedInterfaceStates, m_filter);
    } else if (!std::holds_alternative<app::GetDeviceInterfaceFailure>(state)) {
        // A failure takes neither branch, so both lists and the loading flag keep their last
        // values.
        m_loading = true;
        m_available = States { loadingPlaceholder() };
        m_inUse = States { loadingPlaceholder() };
    }
}

void DeviceInterfaceOverviewPage::renderBanner()
{
    const auto* loaded = std::get_if<app::GatewayUpdateLoaded>(&m_gatewayUpdate->state());
    const bool shown = loaded && loaded->updateState == app::GatewayFirmwareUpdateState::updateAvailable;
    // Three cases: none for no banner, true for a banner with a working button, false for one
    // whose button has no callback.
    const std::optional<bool> bannerState
        = shown ? std::optional<bool>(loaded->canStartUpdate) : std::nullopt;
    // States that change nothing visible end here, which matters because each line state also
    // leads to this method. The count makes sure that there is a banner to keep.
    if (m_bannerState == bannerState && m_banner->layout()->count() > 0)
        return;
    m_bannerState = bannerState;
    // takeAt hands the item over to the caller, and deleting a layout item does not delete its
    // widget, so both are deleted.
    while (QLayoutItem* item = m_banner->layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_banner->setVisible(shown);
    if (!shown)
        return;
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    auto* update = new OmOutlineButton(texts.simple_text_constant_update(),
        loaded->canStartUpdate ? OmButton::Callback([this] { startGatewayUpdate(); })
                               : OmButton::Callback {});
    update->setObjectName(QStringLiteral("GatewayUpdateButton"));
    auto* tile = new OmInfoTile(texts.device_management_gateway_update_available_title(),
        texts.device_management_gateway_update_available_text(), std::nullopt, update, true);
    tile->setObjectName(QStringLiteral("GatewayUpdateBanner"));
    m_banner->layout()->addWidget(tile);
}

void DeviceInterfaceOverviewPage::renderSections()
{
    // The grids exist only once buildContent has run.
    if (!m_inUseGrid)
        return;
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    // The count is written into the first OmLabel found below the section's header, so the header
    // must hold one, and a label added before the title would be overwritten instead.
    m_inUseSection->header()->findChild<OmLabel*>()->setText(
        counted(texts.simple_text_constant_in_use(), m_inUse.size()));
    // The count and the builder have to describe the same list: inUseTiles makes one entry for
    // each line in use, in the same order.
    m_inUseGrid->setTilesBuiltWhenSeen(m_inUse.size(), inUseTiles());
    m_inUseGrid->setVisible(!m_inUse.isEmpty());
    m_addInterfacesTile->setVisible(m_inUse.isEmpty());
    m_availableTitle->setText(counted(texts.simple_text_constant_available(), m_available.size()));
    m_availableGrid->setTilesBuiltWhenSeen(m_available.size(), availableTiles());
    // An empty list gives false and leaves the button without an action; one idle line among
    // updating ones is enough to enable it.
    const bool anyFree = std::any_of(m_available.begin(), m_available.end(),
        [](const app::DeviceInterfaceState& state) { return !state.isUpdating; });
    m_addAll->setLoading(m_loading);
    m_addAll->setOnPressed(anyFree ? OmButton::Callback([this] { addAll(); }) : OmButton::Callback {});
}

WrappedTiles::Builder DeviceInterfaceOverviewPage::inUseTiles()
{
    QList<WrappedTiles::KeptTile> tiles;
    const bool nothingSelected = !m_selection->hasSelection();
    const QHash<QString, DeviceCounts> countsOfLines = countsByLine(m_physical->state());
    for (const app::DeviceInterfaceState& state : std::as_const(m_inUse)) {
        const domain::DeviceInterface& line = state.deviceInterface;
        // A line without devices has no entry; value gives zero counts for it and adds none.
        const DeviceCounts counts = countsOfLines.value(line.id());
        const bool selected = m_selection->isSelected(line.id());
        // Any selection takes the scan button from all tiles, and the keys show it: when a
        // connected, idle line without failures is selected first, its digits go from 0010 to
        // 0100, and those of its connected, idle neighbours from 0010 to 0000, so all of them are
        // made again.
        const bool canScan = !line.scanInformation().active
            && line.connectionState() == domain::DeviceInterfaceConnectionState::connected && nothingSelected;
        // The tile is made later, when it comes into view, so its values are captured by copy. A
        // reference into m_inUse would dangle once the list is replaced.
        tiles.append({ tileKey(state, lineVersion(line), selected, counts, canScan),
            [this, state, selected, counts, canScan] {
                const domain::DeviceInterface& line = state.deviceInterface;
                auto* tile = new OmDeviceInterfaceTile(line,
                    { .isLoading = state.isUpdating,
                        .isSelected = selected,
                        .lightCount = counts.lights,
                        .sensorCount = counts.sensors,
                        .switchCount = counts.switches,
                        .onTapped = [this, line] { pressInUse(line); },
                        .onLongPressed = [this, line] { m_selection->toggleSelection(line); },
                        .onScanButtonPressed = canScan
                            ? OmDeviceInterfaceTile::Callback([this, line] { scan(line); })
                            : OmDeviceInterfaceTile::Callback {},
                        .showErrorBadge = counts.failing });
                tile->setObjectName(QStringLiteral("InUseTile_") + line.id());
                return tile;
            } });
    }
    // Each grid has its own cache, because the keys do not say which section a tile belongs to. An
    // unconnected line in use without devices has the same key as the same line when available,
    // yet the two tiles react differently to a tap.
    return WrappedTiles::keptTiles(std::move(tiles), m_inUseCache);
}

WrappedTiles::Builder DeviceInterfaceOverviewPage::availableTiles()
{
    QList<WrappedTiles::KeptTile> tiles;
    for (const app::DeviceInterfaceState& state : std::as_const(m_available)) {
        // These tiles show no selection, counts or scan button. Fixed values in the key keep
        // device and selection changes from making them again.
        tiles.append({ tileKey(state, lineVersion(state.deviceInterface), false, {}, false), [this, state] {
                          const domain::DeviceInterface& line = state.deviceInterface;
                          auto* tile = new OmDeviceInterfaceTile(
                              line, { .isLoading = state.isUpdating, .onTapped = [this, line] {
                                         // A tap takes this one line into use; addAll sends the
                                         // same event with the whole filtered list.
                                         m_management->add(app::MarkAsInUse { { line }, true });
                                     } });
                          tile->setObjectName(QStringLiteral("AvailableTile_") + line.id());
                          return tile;
                      } });
    }
    return WrappedTiles::keptTiles(std::move(tiles), m_availableCache);
}

// The line's text form made the tiles' keys, milliseconds for the lines of a large installation: a number
// that changes whenever that text does tells the same. A line read again is an equal value with details of
// its own, so the texts are compared only where the values differ.
int DeviceInterfaceOverviewPage::lineVersion(const domain::DeviceInterface& line)
{
    const auto known = m_lineVersions.find(line.id());
    // Entries stay when a line goes. One that comes back changed then gets a number it has not had
    // before and cannot match the key of an older tile.
    if (known == m_lineVersions.end()) {
        m_lineVersions.insert(line.id(), { line, 0 });
        return 0;
    }
    if (!(known->line == line)) {
        // From version 3, a line read again with the same text stays at 3 and keeps its tile; a
        // changed text gives 4 and a new tile.
        if (known->line.toString() != line.toString())
            ++known->version;
        // Stored even when the texts agree, so that the next call compares with the newest value
        // and can skip the texts.
        known->line = line;
    }
    return known->version;
}

void DeviceInterfaceOverviewPage::selectionChanged()
{
    renderSections();
    const bool selected = m_selection->hasSelection();
    // The sheet opens with the first selected line and stays for further ones; only the step from
    // none to some, or back, opens or closes it.
    if (selected && !m_selectionSheet) {
        m_selectionSheet = OmBottomSheet::showPersistent(
            new DeviceInterfaceManagementBottomSheet(this, m_selection), m_frame);
        // However the sheet closes, the selection goes with it.
        connect(m_selectionSheet, &OmOverlayRoute::closed, this, [this] { m_selection->clearSelection(); });
    } else if (!selected && m_selectionSheet) {
        m_selectionSheet->finish(std::nullopt);
        m_selectionSheet = nullptr;
    }
}

void DeviceInterfaceOverviewPage::reloadEverything()
{
    // The three reads start side by side and none waits for another; their results arrive through
    // the subscriptions made in build.
    foundation::fireAndForget(m_physical->reloadDevices(), QStringLiteral("Reloading the devices"));
    foundation::fireAndForget(
        m_interfaces->reloadAllDeviceInterfaces(), QStringLiteral("Reloading the DALI lines"));
    // Clearing also closes the selection sheet, by way of selectionChanged, so it does not stay
    // open over lines that are being read again.
    m_selection->clearSelection();
    foundation::fireAndForget(m_gatewayUpdate->load(), QStringLiteral("Checking for gateway updates"));
}

void DeviceInterfaceOverviewPage::addManually()
{
    m_selection->clearSelection();
    foundation::fireAndForget(runAddManually(this), QStringLiteral("Adding a gateway lane"));
}

QCoro::Task<> DeviceInterfaceOverviewPage::runAddManually(QPointer<DeviceInterfaceOverviewPage> self)
{
    // Set before the dialog opens, so that a failure it shows itself does not reach the snack bar
    // as well. The caller passes a live page, so self needs no check before the first suspension.
    self->m_addDialogOpen = true;
    auto adding = AddDeviceInterfaceManuallyDialog::open(self, self->m_management);
    co_await std::move(adding);
    // The page may have been destroyed while the dialog was open; then there is no flag left to
    // reset.
    if (self)
        self->m_addDialogOpen = false;
}

void DeviceInterfaceOverviewPage::addAll()
{
    foundation::OrderedSet<domain::DeviceInterface> lines;
    for (const app::DeviceInterfaceState& state : std::as_const(m_available))
        lines.insert(state.deviceInterface);
    m_management->add(app::MarkAsInUse { lines, true });
}

void DeviceInterfaceOverviewPage::startGatewayUpdate()
{
    // The update is not awaited here: the dialog opens beside it and is given the same cubit.
    foundation::fireAndForget(m_gatewayUpdate->startUpdate(), QStringLiteral("Updating the gateways"));
    foundation::fireAndForget(runGatewayUpdate(this), QStringLiteral("Gateway update dialog"));
}

QCoro::Task<> DeviceInterfaceOverviewPage::runGatewayUpdate(QPointer<DeviceInterfaceOverviewPage> self)
{
    auto showing = GatewayUpdateDialog::open(self, self->m_gatewayUpdate);
    co_await std::move(showing);
    if (!self)
        co_return;
    // Once the dialog has closed, the lines and the update state are read again, so that tiles and
    // banner reflect what the update changed.
    foundation::fireAndForget(
        self->m_interfaces->loadDeviceInterfaces(), QStringLiteral("Loading the DALI lines"));
    foundation::fireAndForget(self->m_gatewayUpdate->load(), QStringLiteral("Checking for gateway updates"));
}

void DeviceInterfaceOverviewPage::pressInUse(const domain::DeviceInterface& line)
{
    // Once a long press has started a selection, a plain tap adds or removes lines. This comes
    // before the connection check, so unconnected lines can be selected although they cannot be
    // opened.
    if (m_selection->hasSelection()) {
        m_selection->toggleSelection(line);
        return;
    }
    if (line.connectionState() != domain::DeviceInterfaceConnectionState::connected)
        return;
    if (RouterView* router = RouterView::around(*this))
        router->push(PageRouteInfo(routes::deviceInterfaceDetails,
            std::make_shared<const DeviceInterfaceDetailsRouteArgs>(std::nullopt, line)));
}

void DeviceInterfaceOverviewPage::scan(const domain::DeviceInterface& line)
{
    m_management->add(app::StartScan { line, domain::InterfaceScanType::partial });
    // Follows the overall progress of this line alone; the detailed progress is asked for by the
    // details page while it has the focus.
    foundation::fireAndForget(
        m_interfaces->checkScanProgresses({ line }), QStringLiteral("Following a DALI search"));
}

} // namespace ui
