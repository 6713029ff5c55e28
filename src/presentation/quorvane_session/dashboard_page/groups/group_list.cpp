/*
 * Shows group states as a grid of tiles and ties the shared selection to the light control sheet.
 * A tap only toggles the selection cubit; the tiles and the sheet follow when the cubit's stream
 * reports the change to selectionChanged(). Closing the sheet clears the selection, too, through
 * the cubit. New states and new selections both throw the grid away and build it again, so a tile
 * shows what was known when it was built.
 */
#include "presentation/quorvane_session/dashboard_page/groups/group_list.h"

#include "application/light_management/group_management/group_parameters_bloc.h"
#include "application/light_management/selection_cubits/selected_groups_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "presentation/utils/om_widgets/om_grid_view.h"
#include "presentation/utils/om_widgets/tiles/om_group_tile.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {
namespace {

// The selection ends however the sheet closes, unless the list went first.
QCoro::Task<> showSheet(QPointer<GroupList> list, domain::Group group,
    LightControlBottomSheet::Holders holders, std::function<void()> closed)
{
    auto showing = LightControlBottomSheet::show(list.data(), std::move(group), std::move(holders));
    co_await std::move(showing);
    // The callback holds a bare pointer to the list, so it may run only while the list still
    // exists.
    if (list)
        closed();
}

OmGroupTileLoadingState loadingState(const app::GroupState& state)
{
    if (!state.group)
        return OmGroupTileLoadingState::notLoaded;
    return state.isUpdating ? OmGroupTileLoadingState::partialLoaded : OmGroupTileLoadingState::loaded;
}

} // namespace

GroupList::GroupList(Holders holders, QWidget* parent)
    : QWidget(parent)
    , m_holders(std::move(holders))
{
    setObjectName(QStringLiteral("GroupList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_selectionStates = m_holders.selection->stream().listen(
        [this](const app::SelectionState<domain::Group>& state) { selectionChanged(state); });
}

GroupList::~GroupList()
{
    // Dropped first so that clearing the selection does not call back into selectionChanged() and
    // rebuild tiles in a list that is being destroyed.
    m_selectionStates = {};
    m_holders.selection->clearSelection();
}

void GroupList::setGroupStates(QList<app::GroupState> states)
{
    m_states = std::move(states);
    rebuild();
}

void GroupList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_grid)
        m_grid->relayout(OmResponsive::getCurrentWidth(this));
}

void GroupList::rebuild()
{
    delete m_grid;
    // With no states there is no new grid, and resizeEvent() relies on the null to skip it.
    m_grid = nullptr;
    if (m_states.isEmpty())
        return;
    OmGridView::Options options;
    options.key = QStringLiteral("DashboardGroupGrid");
    options.tileWidth = OmGridViewTileWidth::double_;
    options.buildWhenSeen = true;
    // Made while the dashboard is hidden, the tiles come in the turns after the tab shows the whole page.
    options.buildAfterPaint = true;
    // Tiles may be built after this call, by index into m_states, so m_states may change only
    // together with a rebuild, as in setGroupStates().
    m_grid = OmGridView::builder(
        this, [this](int index) { return tile(index); }, static_cast<int>(m_states.size()),
        OmResponsive::groupTileHeight(), options);
    // The grid may grow to the widest column times the column count; a count of 0 is taken as 1,
    // so that one column still fits.
    const int columns = OmResponsive::doubleColumnsInARow(OmResponsive::getCurrentWidth(this));
    m_grid->setMinimumWidth(static_cast<int>(OmResponsive::minDoubleColumnWidth()));
    m_grid->setMaximumWidth(static_cast<int>(OmResponsive::maxDoubleColumnWidth() * std::max(columns, 1)));
    layout()->addWidget(m_grid);
}

QWidget* GroupList::tile(int index)
{
    const app::GroupState& state = m_states[index];
    const domain::Group group
        = state.group.value_or(domain::Group::createNewWithoutValidation(state.name.text()));
    const OmGroupTileLoadingState loading = loadingState(state);
    // Compared by id, so a group stays marked when its other values have changed since it was
    // selected.
    const bool selected = std::any_of(m_selection.cbegin(), m_selection.cend(),
        [&group](const domain::Group& chosen) { return chosen.id() == group.id(); });
    auto onTapped = [this, group, loading] {
        if (loading == OmGroupTileLoadingState::loaded)
            m_holders.selection->toggleSelection(group);
    };
    auto onSwitched = [this, group, loading](bool on) {
        if (loading != OmGroupTileLoadingState::loaded)
            return;
        m_holders.sheet.groupParameters->add(app::ChangeGroupParameter {
            { group }, domain::LightParameter(std::nullopt, std::nullopt, domain::OnState { on }), true });
    };
    auto* tile = new OmGroupTile(group, selected, loading, onTapped, onSwitched);
    tile->setObjectName(QStringLiteral("DashboardGroupTile_%1").arg(index));
    return tile;
}

void GroupList::selectionChanged(const app::SelectionState<domain::Group>& state)
{
    const auto* changed = std::get_if<app::SelectionChanged<domain::Group>>(&state);
    if (!changed)
        return;
    m_selection = QList<domain::Group>(changed->selection.begin(), changed->selection.end());
    rebuild();
    if (!m_sheetOpen && !m_selection.isEmpty()) {
        // Set before the sheet opens, because the coroutine starts at once and a flag set
        // afterwards could overwrite the reset in sheetClosed(). With group A's sheet open,
        // selecting B redraws the tiles but opens no second sheet.
        m_sheetOpen = true;
        openSheet(m_selection.first());
    }
}

void GroupList::openSheet(const domain::Group& group)
{
    foundation::fireAndForget(
        showSheet(this, group, m_holders.sheet, [this] { sheetClosed(); }), QStringLiteral("light control"));
}

void GroupList::sheetClosed()
{
    m_sheetOpen = false;
    m_holders.selection->clearSelection();
}

} // namespace ui
