/*
 * Draws the states of the group, unassigned-light, filter and selection holders, and sends switch
 * changes to the parameters bloc. A change of groups or filter builds a new grid through
 * renderGroups, groupGrid and tileFor. A change of selection only updates the tiles already built
 * and opens or closes the sheet. Control also runs backwards: when the sheet closes, its signal
 * clears the selection, which ends in selectionChanged again. Renderings read the holders' present
 * state, so the tab keeps no list of groups of its own.
 */
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_groups_tab.h"

#include "application/light_management/device_management/get_unassigned_lights_cubit.h"
#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/group_management/group_parameters_bloc.h"
#include "application/light_management/selection_cubits/selected_groups_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "application/light_management/utils/update_state/update_failure.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/input_management/common/input_failure_snack_bar.h"
#include "presentation/quorvane_session/input_management/common/show_delete_group_dialog.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/group_overview_bottom_sheet.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/group_page_tile.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/unassigned_lights_tile.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/info_tiles/no_filtered_groups_info_tile.h"
#include "presentation/utils/om_widgets/info_tiles/no_groups_info_tile.h"
#include "presentation/utils/om_widgets/om_grid_view.h"
#include "presentation/utils/om_widgets/om_overlay_route.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/read_again_if_failed.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/group_details_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace ui {
namespace {

// What the grid shows for the holder's rows: a loading row before any list, and rows whose group is not
// read yet as loading tiles of their name.
QList<app::GroupState> shownStates(const app::GetGroupsState& state, const l10n::AppLocalizations& texts)
{
    // The single placeholder row is marked as updating, so tileFor makes a loading tile of it.
    if (state.status == app::GetGroupsStatus::initial || state.status == app::GetGroupsStatus::loadingNames) {
        const auto loading = domain::Group::createNewWithoutValidation(texts.simple_text_constant_loading());
        return { app::GroupState { loading.name(), loading, true } };
    }
    const auto read = [](const app::GroupState& row) { return row.group.has_value(); };
    // Every group read (the usual case): the holder's list itself, shared; copying hundreds of groups took
    // milliseconds of the tap that opens the tab.
    if (std::ranges::all_of(state.groupStates, read))
        return state.groupStates;
    QList<app::GroupState> states;
    states.reserve(state.groupStates.size());
    // Each row returned must hold a group, because tileFor dereferences it unchecked. If Hall is
    // read and Attic is not, Hall is passed on as it is and Attic gets a new group made from its
    // name, marked as updating.
    for (const app::GroupState& row : state.groupStates) {
        if (read(row))
            states.append(row);
        else
            states.append({ row.name, domain::Group::createNewWithoutValidation(row.name.text()), true });
    }
    return states;
}

} // namespace

OverviewGroupsTab::OverviewGroupsTab(QWidget* parent, QWidget* frame)
    : QWidget(parent)
    , m_groups(HolderProvider::read<app::GetGroupsCubit>(*parent))
    , m_unassigned(HolderProvider::read<app::GetUnassignedLightsCubit>(*parent))
    , m_filter(HolderProvider::read<app::StructureFilterCubit>(*parent))
    , m_selection(HolderProvider::read<app::SelectedGroupsCubit>(*parent))
    , m_parameters(RegistryProvider::of(*parent).get<app::GroupParametersBloc>())
    , m_frame(frame)
    , m_sheetRoom(new QWidget)
{
    setObjectName(QStringLiteral("InputOverviewPageGroupsSection"));
    auto* content = new QWidget;
    m_content = new QVBoxLayout(content);
    m_content->setContentsMargins(0, 0, 0, 0);
    m_content->setSpacing(0);
    m_content->addWidget(new VSpace(Insets::med()));
    // Both parts start as empty placeholders at fixed places in the column. They must be there
    // before the watches below, which render at once and swap them for real content.
    m_unassignedPart = new QWidget;
    m_content->addWidget(m_unassignedPart);
    m_gridPart = new QWidget;
    m_content->addWidget(m_gridPart);
    m_content->addStretch(1);
    m_sheetRoom->setFixedHeight(0);
    m_content->addWidget(m_sheetRoom);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new OmPlainScrollArea(content));

    HolderProvider::watch<app::GetGroupsCubit>(*this, [this](const app::GetGroupsState& state) {
        // The selection refers to groups of the earlier list, so it is dropped before the new list
        // is drawn.
        if (state.status == app::GetGroupsStatus::groupStatesAvailable)
            m_selection->clearSelection();
        renderGroups();
    });
    // Nothing else may have asked for the list yet (the dashboard can show its floor plan instead); a list
    // whose read failed is read again when the tab gains the focus.
    if (m_groups->state().status == app::GetGroupsStatus::initial)
        foundation::fireAndForget(m_groups->getAllGroups(), QStringLiteral("groups of the groups tab"));
    HolderProvider::watch<app::GetUnassignedLightsCubit>(
        *this, [this](const app::GetLightsState&) { renderUnassignedLights(); });
    // Only its changes: the watches above rendered its present state already, and each grid is built from
    // the whole list of groups.
    new detail::WatchingSubscription(*this, m_filter->stream().listen([this](const auto&) {
        renderGroups();
        renderUnassignedLights();
    }));
    HolderProvider::watch<app::SelectedGroupsCubit>(*this, [this](const auto&) { selectionChanged(); });
    const QPointer<OverviewGroupsTab> self(this);
    // Switch changes are sent without waiting for an answer, so this is where their failure
    // reaches the user. The cast gives null for the other update states, which are ignored.
    new detail::WatchingSubscription(
        *this, m_parameters->stream().listen([self](const app::UpdateStatePtr<domain::Group>& state) {
            const auto* failure = dynamic_cast<const app::UpdateFailure<domain::Group>*>(state.get());
            if (self && failure)
                showInputFailureSnackBar(self, failure->error());
        }));
}

OverviewGroupsTab::~OverviewGroupsTab()
{
    // The sheet lives on the page frame, which outlasts the tab.
    if (OmOverlayRoute* route = std::exchange(m_sheetRoute, nullptr)) {
        // Cut off before the route is finished; otherwise its closed signal could run sheetClosed,
        // which clears the selection and emits sheetShown, on a tab that is being destroyed.
        disconnect(route, nullptr, this, nullptr);
        route->finish(std::nullopt);
    }
    // The parameters bloc came from the registry and is closed here, while the holders read from
    // the parent belong to the page and are left open.
    m_parameters->close();
}

// Lists whose read failed are read again when the user comes back to the tab.
void OverviewGroupsTab::pageFocusGained()
{
    readAgainIfFailed(
        m_groups, &app::GetGroupsCubit::getAllGroups, QStringLiteral("groups of the groups tab"));
    readAgainIfFailed(m_unassigned, &app::GetUnassignedLightsCubit::loadUnassignedLights,
        QStringLiteral("unassigned lights"));
}

void OverviewGroupsTab::pageFocusLost()
{
    closeSheet();
}

// A place that holds no GroupPageTile is skipped, so a position in the result need not be the
// position in the grid: if only items 3 to 6 of 10 are built, the result has four tiles and its
// first is item 3.
QList<GroupPageTile*> OverviewGroupsTab::tiles() const
{
    QList<GroupPageTile*> tiles;
    for (int index = 0; m_grid && index < m_grid->itemCount(); ++index) {
        if (auto* tile = qobject_cast<GroupPageTile*>(m_grid->item(index)))
            tiles.append(tile);
    }
    return tiles;
}

void OverviewGroupsTab::renderGroups()
{
    const app::GetGroupsState& state = m_groups->state();
    // The old grid goes away with the swap, so the pointer is cleared first. Only groupGrid sets
    // it again, and only when there are tiles to show; after an error or with an info tile,
    // tiles() is empty.
    m_grid = nullptr;
    if (state.error) {
        swapWidget(*m_content, m_gridPart, new QWidget);
        return;
    }
    swapWidget(*m_content, m_gridPart, groupGrid(shownStates(state, ContextExtensions::l10n(this))));
}

QWidget* OverviewGroupsTab::groupGrid(const QList<app::GroupState>& states)
{
    // Checked before filtering, to tell a controller without groups from a filter that keeps none
    // of them.
    if (states.isEmpty())
        return new NoGroupsInfoTile(true);
    // Places in the shared list rather than copies of its rows: copying the groups took milliseconds of the
    // tap that opens the tab.
    QList<qsizetype> shown = m_filter->keptGroupStates(states);
    if (shown.isEmpty())
        return new NoFilteredGroupsInfoTile;
    // Only the positions are sorted; the rows stay in place. If the rows are Hall, Attic, Cellar
    // and compareTo orders them by name, 0, 1, 2 becomes 1, 2, 0, and grid place 0 shows
    // states.at(1), Attic.
    std::sort(shown.begin(), shown.end(),
        [&states](qsizetype a, qsizetype b) { return states.at(a).compareTo(states.at(b)) < 0; });
    OmGridView::Options options;
    options.key = QStringLiteral("GroupOverviewGridView");
    options.tileWidth = OmGridViewTileWidth::double_;
    options.buildWhenSeen = true;
    // Built while the tab is hidden, the grid waits for the page's first frame and its own width; one
    // placed anew in sight builds at once, so that its tiles never flash empty.
    options.firstAfterShow = !isVisible();
    // The grid calls the builder after this function has returned, so both lists are captured by
    // value. QList shares its data, so this copies no groups.
    const auto builder
        = [this, states, shown](int index) { return tileFor(states.at(shown.at(index)), index); };
    m_grid = OmGridView::builder(this, builder, static_cast<int>(shown.size()),
        OmResponsive::groupPageTileHeight(), std::move(options));
    // Must follow the assignment of m_grid, which tiles() reads. It also brings the sheet in line
    // with the selection.
    selectionChanged();
    return m_grid;
}

// The group is copied into the callbacks because they run long after the reference to the row has
// ended. The selected mark is read when the tile is built, so a tile scrolled into sight later
// still shows the current selection.
GroupPageTile* OverviewGroupsTab::tileFor(const app::GroupState& state, int index)
{
    const domain::Group group = *state.group;
    auto* tile = new GroupPageTile(
        group, state.isUpdating, m_selection->isSelected(group.id()), [this, group] { tapped(group); },
        [this, group] { m_selection->toggleSelection(group); },
        [this, group](bool on) { switched(group, on); });
    tile->setObjectName(QStringLiteral("GroupPageTile_") + QString::number(index));
    return tile;
}

// While a selection exists, a tap adds or removes a group instead of opening it. Tapping the only
// selected group empties the selection, and the watch on it then closes the sheet.
void OverviewGroupsTab::tapped(const domain::Group& group)
{
    if (m_selection->hasSelection()) {
        m_selection->toggleSelection(group);
        return;
    }
    m_selection->clearSelection();
    if (RouterView* router = RouterView::around(*this))
        router->push(
            PageRouteInfo(routes::groupDetails, std::make_shared<const GroupDetailsRouteArgs>(group)));
}

// Sends a set of just this group with only the on/off value given; the two empty optionals leave
// the other light parameters out.
void OverviewGroupsTab::switched(const domain::Group& group, bool on)
{
    m_parameters->add(app::ChangeGroupParameter { foundation::OrderedSet<domain::Group> { group },
        domain::LightParameter(std::nullopt, std::nullopt, domain::OnState { on }), true });
}

void OverviewGroupsTab::renderUnassignedLights()
{
    const app::GetLightsState& state = m_unassigned->state();
    const auto* loaded = std::get_if<app::GetLightsLoaded>(&state);
    // No value means that the lights are not loaded, which differs from a loaded count of 0,
    // though neither shows a tile. The count is taken after filtering: 3 tunable white, 2 dimmable
    // and 1 on/off light give 6.
    std::optional<qsizetype> count;
    if (loaded) {
        const app::GetLightsLoaded filtered = m_filter->filterLightsState(*loaded);
        count = filtered.tunableWhiteLights.size() + filtered.dimmableLights.size()
            + filtered.onOffLights.size();
    }
    // An unchanged count keeps the present widget, so filter changes that do not affect it cause
    // no rebuild. Before the first load both sides are empty and the placeholder stays.
    if (count == m_unassignedCount)
        return;
    m_unassignedCount = count;
    auto* part = new QWidget;
    auto* column = new QVBoxLayout(part);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (count && *count > 0) {
        column->addWidget(new UnassignedLightsTile(
            *count,
            [this] {
                // The route arguments are made without a group here, unlike those of a tapped
                // tile.
                if (RouterView* router = RouterView::around(*this))
                    router->push(
                        PageRouteInfo(routes::groupDetails, std::make_shared<const GroupDetailsRouteArgs>()));
            },
            OmResponsive::isPhone(this)));
        column->addWidget(VSpace::lg());
    }
    swapWidget(*m_content, m_unassignedPart, part);
}

void OverviewGroupsTab::selectionChanged()
{
    // Reaches only the tiles built so far; the others ask for their mark in tileFor.
    for (GroupPageTile* tile : tiles())
        tile->setSelected(m_selection->isSelected(tile->group().id()));
    if (m_selection->hasSelection())
        openSheet();
    else
        closeSheet();
}

// The sheet stands along the bottom of the page frame while groups are selected; closing it in any way ends
// the selection.
void OverviewGroupsTab::openSheet()
{
    // Every further group selected comes through here as well, so an open sheet is kept.
    if (m_sheetRoute)
        return;
    m_sheet = new GroupOverviewBottomSheet([this] { deleteSelected(); }, [this] { closeSheet(); }, this);
    m_sheetRoute = OmBottomSheet::showPersistent(m_sheet, m_frame);
    connect(m_sheetRoute, &OmOverlayRoute::closed, this, [this] { sheetClosed(); });
    // The scroll content grows by the sheet's height, so the last tiles can be scrolled clear of
    // it.
    m_sheetRoom->setFixedHeight(
        static_cast<int>(OmResponsive::bottomSheetHeightForMenue(OmResponsive::screenSize(this))));
    Q_EMIT sheetShown(true);
}

void OverviewGroupsTab::closeSheet()
{
    // Only asks the route to finish. The fields are reset in sheetClosed, which the route's closed
    // signal runs, so a sheet closed by other means ends in the same way.
    if (m_sheetRoute)
        m_sheetRoute->finish(std::nullopt);
}

// The pointers are reset before the selection is cleared, because clearing leads back through
// selectionChanged to closeSheet, which must then find no route to finish.
void OverviewGroupsTab::sheetClosed()
{
    m_sheet = nullptr;
    m_sheetRoute = nullptr;
    m_sheetRoom->setFixedHeight(0);
    Q_EMIT sheetShown(false);
    m_selection->clearSelection();
}

void OverviewGroupsTab::deleteSelected()
{
    // The dialog gets its own list, as it goes on after this call while the selection may change.
    const auto& selected = m_selection->selection();
    foundation::fireAndForget(
        showDeleteGroupDialog(this, QList<domain::Group>(selected.begin(), selected.end())),
        QStringLiteral("delete groups"));
}

} // namespace ui
