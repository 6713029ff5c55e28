/*
 * Lists the groups that luminaires can be moved to and carries out the move on a tap. Group list,
 * light reader and selection each trigger render(), which picks between hiding the section, a
 * grid, an empty placeholder and a tile for creating a group. A tap runs through tapped() to the
 * management cubit, whose stream brings the result back to moveEnded(). That result is kept in
 * m_flash, so that tiles rebuilt meanwhile still show it, until the tile reports the end of its
 * flash to flashCompleted().
 */
#include "presentation/quorvane_session/input_management/group_details_page/group_details_group_section.h"

#include "application/light_management/device_management/get_lights_cubit.h"
#include "application/light_management/device_management/identify_devices_cubit.h"
#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/group_management/group_lights_management_cubit.h"
#include "application/light_management/selection_cubits/selected_lights_cubit.h"
#include "application/light_management/utils/update_state/update_failure.h"
#include "application/light_management/utils/update_state/update_in_progress.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/input_management/common/input_failure_snack_bar.h"
#include "presentation/quorvane_session/input_management/group_details_page/lights_as_devices.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/dialogs/show_create_group_dialog.h"
#include "presentation/utils/om_widgets/om_grid_view.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/tiles/assign_group_tile.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/watching_subscription.h"
#include "presentation/utils/styles/insets.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {
namespace {

// Gives each row a key by which showGrid() sees whether the tiles still fit. A group not read yet
// is keyed by name, such as "name:Office", so its key changes once the group arrives and the grid
// is built anew.
QStringList idsOf(const QList<app::GroupState>& states)
{
    QStringList ids;
    for (const app::GroupState& state : states)
        ids.append(state.group ? state.group->id() : QStringLiteral("name:") + state.name.text());
    return ids;
}

// A row whose group is not read yet stands as a loading tile of its name.
app::GroupState shownState(const app::GroupState& row)
{
    if (row.group)
        return row;
    // This group serves the display alone: the row in m_targets keeps its empty group, which is
    // what tapped() checks.
    return { row.name, domain::Group::createNewWithoutValidation(row.name.text()), true };
}

QWidget* createGroupTile()
{
    const auto& texts = ContextExtensions::l10n();
    auto* button = new OmOutlineButton(texts.simple_text_constant_create());
    button->setObjectName(QStringLiteral("GroupDetailsCreateGroupButton"));
    // Set after construction because the handler needs the button itself, as the widget the dialog
    // is opened from.
    button->setOnPressed([button] {
        foundation::fireAndForget(showCreateGroupDialog(button, false), QStringLiteral("create group"));
    });
    return new OmInfoTile(texts.simple_text_constant_create_groups(1),
        texts.group_details_page_group_section_no_other_group(), std::nullopt, button);
}

} // namespace

// The parent must not be null although it is a pointer: the cubits are looked up through it before
// the body runs.
GroupDetailsGroupSection::GroupDetailsGroupSection(
    std::optional<domain::Group> group, std::shared_ptr<app::GetLightsCubit> reader, QWidget* parent)
    : QWidget(parent)
    , m_group(std::move(group))
    , m_reader(std::move(reader))
    , m_groups(HolderProvider::read<app::GetGroupsCubit>(*parent))
    , m_selection(HolderProvider::read<app::SelectedLightsCubit>(*parent))
    , m_management(HolderProvider::read<app::GroupLightsManagementCubit>(*parent))
    , m_identify(HolderProvider::read<app::IdentifyDevicesCubit>(*parent))
{
    setObjectName(QStringLiteral("GroupDetailsGroupSection"));
    m_layout = new QVBoxLayout(this);
    // In line with the luminaire sections above.
    const int side = int(Insets::lg());
    m_layout->setContentsMargins(side, 0, side, 0);
    m_layout->setSpacing(0);
    m_layout->addWidget(new VSpace(8));
    m_header = new OmLabel(ContextExtensions::l10n(this).group_details_page_group_section_header_text(),
        OmTextExtension::groupSectionHeaderText);
    m_header->setObjectName(QStringLiteral("GroupDetailsGroupSectionHeader"));
    m_layout->addWidget(m_header);
    m_layout->addWidget(new VSpace(8));
    m_content = new QWidget;
    m_layout->addWidget(m_content, 1);

    // Loads only from the initial state, so a reader that has already been started is not asked
    // again.
    if (std::holds_alternative<app::GetLightsInitial>(m_reader->state()))
        foundation::fireAndForget(m_reader->loadLights(m_group ? std::optional(m_group->id()) : std::nullopt),
            QStringLiteral("lights of the group section"));
    new detail::WatchingSubscription(*this, m_reader->stream().listen([this](const auto&) { render(); }));
    HolderProvider::watch<app::GetGroupsCubit>(*this, [this](const app::GetGroupsState&) { render(); });
    HolderProvider::watch<app::SelectedLightsCubit>(
        *this, [this](const app::SelectionState<domain::Light>& state) {
            // Other selection states leave m_selected as it was, but still render.
            if (const auto* changed = std::get_if<app::SelectionChanged<domain::Light>>(&state))
                m_selected = changed->selection;
            render();
        });
    // This stream may report updates that were not started here; moveEnded() drops them while no
    // move is awaited.
    new detail::WatchingSubscription(*this,
        m_management->stream().listen(
            [this](const app::UpdateStatePtr<domain::Group>& state) { moveEnded(state); }));
}

void GroupDetailsGroupSection::setGroup(std::optional<domain::Group> group)
{
    m_group = std::move(group);
    render();
}

AssignGroupTile* GroupDetailsGroupSection::tile(qsizetype index) const
{
    return m_grid ? qobject_cast<AssignGroupTile*>(m_grid->item(int(index))) : nullptr;
}

bool GroupDetailsGroupSection::isLoading() const
{
    return std::holds_alternative<app::GetLightsLoading>(m_reader->state())
        || m_groups->state().status != app::GetGroupsStatus::groupStatesAvailable;
}

// Leaves out the page's own group by id; a row whose group is not read yet has no id to compare
// and stays in. The stable sort keeps rows that compare equal in the cubit's order, so they do not
// swap places between renders.
QList<app::GroupState> GroupDetailsGroupSection::targetsOf() const
{
    QList<app::GroupState> targets;
    for (const app::GroupState& row : m_groups->state().groupStates) {
        if (!(m_group && row.group && row.group->id() == m_group->id()))
            targets.append(row);
    }
    std::ranges::stable_sort(
        targets, [](const app::GroupState& a, const app::GroupState& b) { return a.compareTo(b) < 0; });
    return targets;
}

// An error hides the section even if rows exist. Rows come before loading: the grid stays visible
// while something loads, with its tiles disabled.
void GroupDetailsGroupSection::render()
{
    const app::GetGroupsStatus status = m_groups->state().status;
    const QList<app::GroupState> targets = targetsOf();
    if (status == app::GetGroupsStatus::error) {
        setVisible(false);
        return;
    }
    setVisible(true);
    if (!targets.isEmpty()) {
        showGrid(targets);
        return;
    }
    // Both are reset before the content is swapped, so that tile() and the next comparison in
    // showGrid() do not reach for the grid that is going away.
    m_targets.clear();
    m_grid = nullptr;
    // Until loading ends, an empty list does not yet mean that there are no other groups, so the
    // create tile waits.
    if (isLoading())
        showContent(new QWidget, false);
    else
        showContent(createGroupTile(), false);
}

void GroupDetailsGroupSection::showGrid(const QList<app::GroupState>& targets)
{
    // Has to be worked out before the next line overwrites the old targets. Equal keys in equal
    // order let the tiles be updated in place; anything else needs a new grid.
    const bool sameTiles = m_grid && idsOf(targets) == idsOf(m_targets);
    m_targets = targets;
    if (!sameTiles) {
        showContent(buildGrid(), true);
        return;
    }
    const bool enabled = !m_selected.isEmpty() && !isLoading();
    for (qsizetype index = 0; index < m_targets.size(); ++index) {
        const app::GroupState& row = m_targets[index];
        const bool flashing = m_flash && row.group && row.group->id() == m_flash->first;
        // The two flags are success and failure: a flash of { id, false } gives false and true for
        // the target's tile, and false twice for the others.
        tile(index)->rebuild(shownState(row), flashing && m_flash->second, flashing && !m_flash->second,
            enabled && row.group.has_value());
    }
}

QWidget* GroupDetailsGroupSection::buildGrid()
{
    const bool phone = OmResponsive::isPhone(this);
    const double tileHeight = (phone ? 100 : 124) * Insets::scale();
    OmGridView::Options options;
    options.key = QStringLiteral("GroupDetailsGrid");
    options.scrollable = true;
    options.tileWidth = OmGridViewTileWidth::double_;
    // Leaves room for one more tile height below the last row.
    if (OmResponsive::isTablet(this))
        options.padding = QMargins(0, 0, 0, int(tileHeight));
    const bool enabled = !m_selected.isEmpty() && !isLoading();
    // The tile callbacks check this pointer, as it turns null when the section is destroyed before
    // they run.
    const QPointer<GroupDetailsGroupSection> self(this);
    // The tap callback holds an index, not a group. That works because showGrid() builds a new
    // grid as soon as keys or order change, so an index keeps meaning the same row for as long as
    // its tile is in use.
    m_grid = OmGridView::builder(
        this,
        [this, self, enabled](int index) {
            const app::GroupState& row = m_targets[index];
            const bool flashing = m_flash && row.group && row.group->id() == m_flash->first;
            return new AssignGroupTile(
                shownState(row),
                [self, index] {
                    if (self)
                        self->tapped(index);
                },
                [self] {
                    if (self)
                        self->flashCompleted();
                },
                flashing && m_flash->second, flashing && !m_flash->second, enabled && row.group.has_value(),
                QStringLiteral("AssignGroupTile_") + QString::number(index));
        },
        int(m_targets.size()), tileHeight, options);
    return m_grid;
}

void GroupDetailsGroupSection::showContent(QWidget* content, bool withHeader)
{
    m_header->setVisible(withHeader);
    swapWidget(*m_layout, m_content, content);
}

// Checks again what the enabled flag of the tile expresses, since state may have changed since the
// tile was last built.
void GroupDetailsGroupSection::tapped(qsizetype index)
{
    if (isLoading() || index >= m_targets.size() || !m_targets[index].group || m_selected.isEmpty())
        return;
    // Target and flag are set before the move starts, so that a result arriving straight away is
    // not dropped by moveEnded().
    m_target = m_targets[index].group;
    m_awaitingMove = true;
    // A copy, because clearing the selection below can change m_selected through the subscription.
    const foundation::OrderedSet<domain::Light> moved = m_selected;
    foundation::fireAndForget(m_management->moveLightsToGroup(m_group, *m_target, lightsAsDevices(moved)),
        QStringLiteral("moving luminaires to a group"));
    foundation::fireAndForget(m_identify->identifyLogicalDevices({}, lightsAsDevices(moved)),
        QStringLiteral("moved luminaires stop identifying"));
    // While autoplay is active the selection is left alone.
    if (!m_selection->autoplayActive())
        m_selection->clearSelection();
}

// Acts on the first state after a tap that is not in progress, then stops waiting, so later states
// on the stream cause no second flash.
void GroupDetailsGroupSection::moveEnded(const app::UpdateStatePtr<domain::Group>& state)
{
    if (!m_awaitingMove || !m_target || app::isUpdateInProgress(state))
        return;
    m_awaitingMove = false;
    const auto* failure = app::asUpdateFailure(state);
    m_flash = std::pair { m_target->id(), failure == nullptr };
    // Looks the target up by id, since the rows may have been sorted or built anew while the move
    // ran.
    for (qsizetype index = 0; index < m_targets.size(); ++index) {
        const app::GroupState& row = m_targets[index];
        if (row.group && row.group->id() == m_target->id())
            tile(index)->rebuild(
                shownState(row), !failure, failure != nullptr, !m_selected.isEmpty() && !isLoading());
    }
    if (failure)
        showInputFailureSnackBar(this, failure->error());
}

void GroupDetailsGroupSection::flashCompleted()
{
    // Without this, the next rebuild would flash the tile again.
    m_flash.reset();
    m_target.reset();
}

} // namespace ui
