/*
 * Shows the buildings held by a BuildingStructureOverviewCubit as a list of tree entries, or tiles
 * for creating and importing when there are none. The constructor wraps the page in an
 * ImportStructureProcess and gives it frame() as a callback, which builds the scaffold and
 * subscribes to the cubit. States then go through render(), which reuses entries by building id or
 * puts up the tiles. Menu and drag callbacks leave the entries alone: they open dialogs or call
 * the cubit, and the tree follows with the next state. frame() must have run before render(),
 * since it creates m_entries.
 */
#include "presentation/quorvane_session/building_structure/structure_overview_page/structure_overview_page.h"

#include "application/light_management/building_structure/import/building_structure_file_import_cubit.h"
#include "application/light_management/building_structure/overview_cubit/building_structure_overview_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/building_structure/building_structure_widgets/building_entry.h"
#include "presentation/quorvane_session/building_structure/import_structure_notification.h"
#include "presentation/quorvane_session/building_structure/import_structure_process.h"
#include "presentation/quorvane_session/building_structure/structure_overview_page/failure_snack_bar.h"
#include "presentation/quorvane_session/building_structure/structure_overview_page/structure_dialogs.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/watching_subscription.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/device_assignments_route_args.h"
#include "presentation/utils/routes/args/structure_import_route_args.h"
#include "presentation/utils/routes/router_view.h"

#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <utility>

namespace ui {
namespace {

using app::StructureEntityType;

// Space between the create and import tiles in emptyTiles(). The column there has no spacing of
// its own, so the gap is added along with the second tile and a lone create tile carries none.
constexpr int tileGap = 40;
constexpr std::chrono::milliseconds firstRenderPause(1);

// The action runs some time after the menu was put together, so it keeps its own copies of type,
// id and name and holds the page as a QPointer, which reads null once the page is destroyed.
OmContextMenuEntryInformation renameEntry(
    const QPointer<QWidget>& page, StructureEntityType type, const QString& id, const QString& name)
{
    return { QStringLiteral("RenameMenuEntry"), ContextExtensions::l10n(page).simple_text_constant_rename(),
        AppIcons::pencilWrite, OmContextMenu::closingFirst(page, [page, type, id, name] {
            foundation::fireAndForget(showRenameStructureDialog(page, type, id, name));
        }) };
}

// Choosing the entry opens a dialog and changes nothing in the tree by itself; a deleted
// building's entry goes when renderBuildings() gets a state without it.
OmContextMenuEntryInformation deleteEntry(
    const QPointer<QWidget>& page, StructureEntityType type, const QString& id)
{
    return { QStringLiteral("DeleteMenuEntry"), ContextExtensions::l10n(page).simple_text_constant_delete(),
        AppIcons::deleteBin, OmContextMenu::closingFirst(page, [page, type, id] {
            foundation::fireAndForget(showDeleteStructureDialog(page, type, id));
        }) };
}

// "New floor" of a building, "New room" of a floor.
OmContextMenuEntryInformation createEntry(const QPointer<QWidget>& page, const QString& key,
    const QString& label, StructureEntityType type, const QString& parentId)
{
    // parentId is the structure the new one goes into: a building's id when type is floor, a
    // floor's id when type is room.
    return { key, label, AppIcons::addCircle, OmContextMenu::closingFirst(page, [page, type, parentId] {
                foundation::fireAndForget(showCreateStructureDialog(page, type, parentId));
            }) };
}

// Passed to ImportStructureProcess as a callback, so it works from the widget it is given and not
// from the page. If no router is found around that widget, nothing is pushed.
void pushImportSummary(QWidget* context, const domain::ImportResult& result, const domain::Building& building)
{
    if (RouterView* router = RouterView::around(*context))
        router->push(PageRouteInfo(
            routes::structureImport, std::make_shared<const StructureImportRouteArgs>(result, building)));
}

} // namespace

// m_cubit is declared before m_actions in the class and so is initialised first. treeActions()
// copies m_cubit into its callbacks; with the members the other way round it would read a pointer
// that is not constructed yet.
StructureOverviewPage::StructureOverviewPage(foundation::ServiceLocator& registry, QWidget* parent)
    : QWidget(parent)
    , m_cubit(registry.get<app::BuildingStructureOverviewCubit>())
    , m_actions(treeActions())
{
    setObjectName(QStringLiteral("StructureOverviewRoot"));
    HolderProvider::provide(*this, m_cubit);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ImportStructureProcess(registry.get<app::BuildingStructureFileImportCubit>(),
        pushImportSummary, [this] { return frame(); }));
}

QWidget* StructureOverviewPage::frame()
{
    // m_content holds just the entries or the tiles, and is also the widget requestImport()
    // dispatches from.
    m_content = new QWidget;
    m_content->setObjectName(QStringLiteral("StructureOverviewContent"));
    m_entries = new QVBoxLayout(m_content);
    m_entries->setContentsMargins(0, 0, 0, 0);
    m_entries->setSpacing(0);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_content);
    // Takes up the height left over, so a short list stays at the top instead of being spread over
    // the page.
    column->addStretch(1);
    OmPageContainer::Options options;
    options.scaffoldKey = QStringLiteral("StructureOverviewPage");
    options.appBar = appBar();
    options.body = new OmPlainScrollArea(body);
    auto* page = new OmPageContainer(std::move(options));
    // The frame is built before it hangs below this page: it follows the holder directly, and draws the
    // first tree once the page stands in the window (whose size sets the indentation), see showEvent().
    new detail::WatchingSubscription(*m_content,
        m_cubit->stream().listen(
            [this](const app::BuildingStructureOverviewState& state) { render(state); }));
    return page;
}

// The first tree comes a timer turn after the page first shows: with the tab's switch and first paint it
// made one long turn. The tab's fade covers the page's first frames anyway.
void StructureOverviewPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // exchange() returns the old flag, so the first show sets the timer and later ones, such as
    // coming back to the tab, do not. The state is read when the timer fires, which takes in a
    // change made in between. With the page as the timer's context, the call is dropped if the
    // page is destroyed first.
    if (!std::exchange(m_firstRenderScheduled, true))
        QTimer::singleShot(firstRenderPause, Qt::PreciseTimer, this, [this] { render(m_cubit->state()); });
}

OmAppBar* StructureOverviewPage::appBar()
{
    const auto& texts = ContextExtensions::l10n(this);
    OmAppBar::Options options;
    options.titleWidget = new OmAppBarTitle(texts.simple_text_constant_building_structure(), QString());
    // Read once, while the bar is built: a later change of isApex() would not add or remove the
    // button.
    if (m_cubit->isApex()) {
        options.actions = { new OmAppBarActionButton(
            texts.simple_text_constant_settings(), AppIcons::cog, [this] { openSettingsMenu(); }) };
    }
    return new OmAppBar(options);
}

// Switches between two displays that exclude each other: entries in m_buildings, or tiles in
// m_emptyTiles. Before the first call both are empty, so either branch can start from nothing.
void StructureOverviewPage::render(const app::BuildingStructureOverviewState& state)
{
    if (!state.buildings.isEmpty()) {
        renderBuildings(state);
        return;
    }
    // A further empty state finds the tiles in place and keeps them, so their buttons do not lose
    // focus or a press in progress.
    if (m_emptyTiles)
        return;
    clearEntries();
    m_emptyTiles = emptyTiles();
    m_entries->addWidget(m_emptyTiles);
}

// The entries already shown are kept and updated where the building still fits them: a large building has
// thousands of rows, and each state would otherwise build them all again.
void StructureOverviewPage::renderBuildings(const app::BuildingStructureOverviewState& state)
{
    // Deleting the tiles also takes them out of the layout, and deleting null does nothing, so
    // there is no need to ask which display was up. The pointer has to be reset because render()
    // tells by it whether the tiles stand.
    delete m_emptyTiles;
    m_emptyTiles = nullptr;
    // Moves the old entries into held and leaves m_buildings to be refilled in the state's order.
    // With entries A, B, C and a state of C, A, D, the entries C and A leave held and are placed
    // first and second, D is built, and B, still in held after the loop, is deleted.
    QList<BuildingEntry*> held = std::exchange(m_buildings, {});
    // Deletes the layout items but not their widgets, which remain children of m_content.
    // clearEntries() would not do here: it destroys the entries that are about to be reused.
    while (QLayoutItem* item = m_entries->takeAt(0))
        delete item;
    for (const domain::Building& building : state.buildings) {
        // Matching goes by id and not by position, so a building that moved within the list keeps
        // its entry. The match is taken out of held at once, which spares it from the qDeleteAll()
        // at the end.
        const auto found = std::ranges::find(held, building.id(), &BuildingEntry::id);
        BuildingEntry* entry = found == held.end() ? nullptr : *found;
        if (entry)
            held.erase(found);
        // An entry that does not fit is deleted and built anew; the same branch serves a building
        // without an entry, where the delete meets null. m_expansion and m_actions belong to the
        // page and so outlast the single entry.
        if (entry && entry->fits(building)) {
            entry->show(building, state);
        } else {
            delete entry;
            entry = new BuildingEntry(building, m_expansion, m_actions);
        }
        m_entries->addWidget(entry);
        m_buildings.append(entry);
    }
    qDeleteAll(held);
}

void StructureOverviewPage::clearEntries()
{
    // Destroys the widgets together with their layout items. The entries in m_buildings are among
    // them, so the list must be emptied as well, or the next renderBuildings() would ask deleted
    // objects for their ids.
    while (QLayoutItem* item = m_entries->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_buildings.clear();
}

StructureTreeActions StructureOverviewPage::treeActions()
{
    // The move callbacks take the page as a QPointer and the cubit as a shared_ptr: a move may
    // still be running when the page is gone, and the cubit has to last until then.
    const QPointer<QWidget> self(this);
    return {
        .buildingMenu = [this](const domain::Building& building) { openBuildingMenu(building); },
        .floorMenu = [this](const domain::Floor& floor) { openFloorMenu(floor); },
        .roomMenu = [this](const domain::Room& room) { openRoomMenu(room); },
        .moveFloor =
            [self, cubit = m_cubit](const QString& id, qsizetype from, qsizetype to) {
                foundation::fireAndForget(snackBarOnFailure(self, cubit->moveFloor(id, from, to)));
            },
        .moveRoom =
            [self, cubit = m_cubit](const QString& id, qsizetype oldRoom, qsizetype oldFloor,
                qsizetype newRoom, qsizetype newFloor) {
                foundation::fireAndForget(
                    snackBarOnFailure(self, cubit->moveRoom(id, oldRoom, oldFloor, newRoom, newFloor)));
            },
        .roomGroups = [cubit = m_cubit](const QString& roomId) { return cubit->state().getGroups(roomId); },
    };
}

QWidget* StructureOverviewPage::emptyTiles()
{
    const auto& texts = ContextExtensions::l10n(this);
    // Creating goes on in an asynchronous dialog that may outlive the page, hence the QPointer.
    // The import button calls the page directly, as it sits below the page and goes with it.
    const QPointer<QWidget> self(this);
    auto* tiles = new QWidget;
    auto* column = new QVBoxLayout(tiles);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* create = new OmOutlineButton(texts.simple_text_constant_create(), [self] {
        foundation::fireAndForget(showCreateStructureDialog(self, StructureEntityType::building));
    });
    create->setObjectName(QStringLiteral("StructureOverviewSelectCreateButton"));
    column->addWidget(new OmInfoTile(texts.structure_overview_create_tile_title(),
        texts.structure_overview_create_tile_subtitle(), AppIcons::addCircle, create));
    // The settings menu depends on isApex() too, so without it neither way into the import is on
    // the page.
    if (m_cubit->isApex()) {
        auto* import = new OmOutlineButton(texts.simple_text_constant_import(), [this] { requestImport(); });
        import->setObjectName(QStringLiteral("StructureOverviewSelectImportButton"));
        column->addSpacing(tileGap);
        column->addWidget(new OmInfoTile(texts.structure_overview_import_tile_title(),
            texts.structure_overview_import_tile_subtitle(), AppIcons::floorplan, import));
    }
    return tiles;
}

void StructureOverviewPage::openSettingsMenu()
{
    // Offers the same two actions as the tiles, so that they can still be reached once buildings
    // have taken the tiles' place.
    const auto& texts = ContextExtensions::l10n(this);
    const QPointer<QWidget> self(this);
    OmContextMenuList list { texts.simple_text_constant_settings(),
        {
            { QStringLiteral("StructureOverviewAddBuildingMenuEntry"), texts.simple_text_constant_create(),
                AppIcons::addCircle,
                OmContextMenu::closingFirst(self,
                    [self] {
                        foundation::fireAndForget(
                            showCreateStructureDialog(self, StructureEntityType::building));
                    }) },
            // The notification leaves while the menu still stands; the menu closes afterwards.
            { QStringLiteral("StructureOverviewSelectFileMenuEntry"), texts.simple_text_constant_import(),
                AppIcons::floorplan,
                [page = QPointer<StructureOverviewPage>(this)] {
                    // The menu can stand open for long and the page may be gone when the entry is
                    // chosen. The check comes first because requestImport() uses m_content.
                    if (!page)
                        return;
                    page->requestImport();
                    ContextExtensions::pop(page);
                } },
        } };
    foundation::fireAndForget(
        OmContextMenu::right(this, { list }), QStringLiteral("structure settings menu"));
}

void StructureOverviewPage::openBuildingMenu(const domain::Building& building)
{
    const QPointer<QWidget> self(this);
    // Copied, since building is the caller's object and a newer state may replace it while the
    // menu is open.
    const QString id = building.id();
    OmContextMenuList list { building.name().text(),
        { renameEntry(self, StructureEntityType::building, id, building.name().text()),
            deleteEntry(self, StructureEntityType::building, id),
            createEntry(self, QStringLiteral("NewFloorMenuEntry"),
                ContextExtensions::l10n(this).structure_overview_options_new_floor(),
                StructureEntityType::floor, id) } };
    foundation::fireAndForget(OmContextMenu::right(this, { list }), QStringLiteral("building menu"));
}

void StructureOverviewPage::openFloorMenu(const domain::Floor& floor)
{
    const auto& texts = ContextExtensions::l10n(this);
    const QPointer<QWidget> self(this);
    const QString id = floor.id();
    // The duplicate action holds the cubit itself and so does not reach it through the page; self
    // is passed along just for reporting a failure.
    const auto cubit = m_cubit;
    OmContextMenuList list { floor.name().text(),
        { renameEntry(self, StructureEntityType::floor, id, floor.name().text()),
            deleteEntry(self, StructureEntityType::floor, id),
            { QStringLiteral("DuplicateMenuEntry"), texts.simple_text_constant_duplicate(),
                AppIcons::duplicate,
                OmContextMenu::closingFirst(self,
                    [self, cubit, id] {
                        foundation::fireAndForget(snackBarOnFailure(self, cubit->duplicateFloor(id)));
                    }) },
            createEntry(self, QStringLiteral("NewRoomMenuEntry"), texts.structure_overview_options_new_room(),
                StructureEntityType::room, id) } };
    // A floor without rooms gets four entries: rename, delete, duplicate and new room. From one
    // room on, the device assignment follows as the fifth.
    if (!floor.rooms().isEmpty())
        list.entries.append(assignEntry(id));
    foundation::fireAndForget(OmContextMenu::right(this, { list }), QStringLiteral("floor menu"));
}

void StructureOverviewPage::openRoomMenu(const domain::Room& room)
{
    const QPointer<QWidget> self(this);
    const QString id = room.id();
    // Nothing can be created below a room, so there is no create entry, and the device assignment
    // comes without a condition, unlike a floor's.
    OmContextMenuList list { room.name().text(),
        { renameEntry(self, StructureEntityType::room, id, room.name().text()),
            deleteEntry(self, StructureEntityType::room, id), assignEntry(id) } };
    foundation::fireAndForget(OmContextMenu::right(this, { list }), QStringLiteral("room menu"));
}

OmContextMenuEntryInformation StructureOverviewPage::assignEntry(const QString& structureId)
{
    const QPointer<StructureOverviewPage> self(this);
    return { QStringLiteral("AssignDevicesMenuEntry"),
        ContextExtensions::l10n(this).simple_text_constant_device_assignment(), AppIcons::floorplanAssign,
        OmContextMenu::closingFirst(this, [self, structureId] { self->assignDevices(structureId); }) };
}

// The structure filter takes the floor or room; the assignment page reads it from there.
void StructureOverviewPage::assignDevices(const QString& structureId)
{
    // The selection is started before the push, as the route's arguments carry no id, but its end
    // is not waited for. It is made even if no router is found.
    const auto filter = HolderProvider::read<app::StructureFilterCubit>(*this);
    foundation::fireAndForget(filter->selectStructure(structureId), QStringLiteral("select structure"));
    if (RouterView* router = RouterView::around(*this))
        router->push(PageRouteInfo(
            routes::deviceAssignments, std::make_shared<const DeviceAssignmentsRouteArgs>(false)));
}

void StructureOverviewPage::requestImport()
{
    // m_content lies inside the frame that ImportStructureProcess was given. The page itself is
    // that widget's parent and would be a starting point outside it.
    ImportStructureNotification::dispatch(m_content);
}

} // namespace ui
