/*
 * Joins the group, filter and brightness cubits to the frame and the list. Their streams all lead
 * to render(), which reads the current states afresh instead of using the one delivered. It also
 * starts the loading of the groups while their status is still initial. The loaded groups that
 * pass the filter are kept in m_groups, which feeds both the header's count and the switch for
 * all.
 */
#include "presentation/quorvane_session/dashboard_page/groups/group_section.h"

#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/group_management/group_parameters_bloc.h"
#include "application/light_management/selection_cubits/selected_groups_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "application/light_management/utils/brightness_type/brightness_type_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/dashboard_page/groups/collapsible_group_dashboard_item.h"
#include "presentation/quorvane_session/dashboard_page/groups/group_list.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/om_widgets/info_tiles/no_filtered_groups_info_tile.h"
#include "presentation/utils/om_widgets/info_tiles/no_groups_info_tile.h"
#include "presentation/utils/provider/holder_provider.h"

#include <QVBoxLayout>

namespace ui {

GroupSection::GroupSection(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GroupSection"));
    const auto selection = HolderProvider::read<app::SelectedGroupsCubit>(*parent);
    m_frame = new CollapsibleGroupDashboardItem(AppIcons::groups,
        { [this](bool on) { switchAll(on); }, [selection] { selection->clearSelection(); } });
    m_list = new GroupList({ selection,
        { HolderProvider::read<app::GroupParametersBloc>(*parent),
            HolderProvider::read<app::GetGroupsCubit>(*parent),
            HolderProvider::read<app::BrightnessTypeCubit>(*parent) } });
    // Kept while the section lives; the frame shows one of them or the list.
    m_noGroups = new NoGroupsInfoTile(false, this);
    // Without this the tile would appear together with the section, since it is a child but not
    // yet in the frame's content box.
    m_noGroups->hide();
    m_noFilteredGroups = new NoFilteredGroupsInfoTile(this);
    m_noFilteredGroups->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
    // The list was made without a parent; this puts it into the frame even if the first render()
    // stops at an error.
    m_frame->setContent(m_list);
    const auto groups = HolderProvider::read<app::GetGroupsCubit>(*parent);
    m_groupStates = groups->stream().listen([this](const app::GetGroupsState&) { render(); });
    m_filterStates = HolderProvider::read<app::StructureFilterCubit>(*parent)->stream().listen(
        [this](const app::StructureFilterState&) { render(); });
    // render() does not read the brightness type itself; a change still has the tiles made anew
    // through setGroupStates().
    m_brightnessStates = HolderProvider::read<app::BrightnessTypeCubit>(*parent)->stream().listen(
        [this](const app::BrightnessTypeState&) { render(); });
    render();
}

void GroupSection::render()
{
    const auto& texts = ContextExtensions::l10n(this);
    const auto groups = HolderProvider::read<app::GetGroupsCubit>(*this);
    const auto filter = HolderProvider::read<app::StructureFilterCubit>(*this);
    const app::GetGroupsState& state = groups->state();
    // An error hides the whole section, and the next state without one brings it back.
    setVisible(!state.error);
    if (state.error)
        return;
    const QString plain = texts.simple_text_constant_groups(2);
    if (state.status == app::GetGroupsStatus::initial) {
        foundation::fireAndForget(groups->getAllGroups(), QStringLiteral("groups"));
        m_groups.clear();
        m_frame->setGroups(plain, plain, {});
        m_frame->setContent(m_list);
        m_list->setGroupStates({});
        return;
    }
    const QList<app::GroupState> filtered = filter->filterGroupStates(state.groupStates);
    m_groups.clear();
    // Rows with only a name are left out here but still get a tile: of five rows with three
    // loaded, the title counts 3 and the list has five tiles.
    for (const app::GroupState& row : filtered) {
        if (row.group)
            m_groups.append(*row.group);
    }
    m_frame->setGroups(QStringLiteral("%1 (%2)").arg(plain).arg(m_groups.size()), plain, m_groups);
    // While names are still loading, an empty result proves nothing, so the list stays instead of
    // a tile saying there are no groups.
    if (filtered.isEmpty() && state.status != app::GetGroupsStatus::loadingNames) {
        m_frame->setContent(filter->state().filterActive ? m_noFilteredGroups : m_noGroups);
        return;
    }
    m_frame->setContent(m_list);
    m_list->setGroupStates(filtered);
}

void GroupSection::switchAll(bool on)
{
    if (m_groups.isEmpty())
        return;
    // One command carries the whole set; groups the filter holds back are not in m_groups and so
    // are not switched.
    foundation::OrderedSet<domain::Group> groups;
    for (const domain::Group& group : m_groups)
        groups.insert(group);
    HolderProvider::read<app::GroupParametersBloc>(*this)->add(app::ChangeGroupParameter {
        groups, domain::LightParameter(std::nullopt, std::nullopt, domain::OnState { on }), true });
}

} // namespace ui
