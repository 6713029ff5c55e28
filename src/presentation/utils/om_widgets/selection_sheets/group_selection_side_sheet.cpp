#include "presentation/utils/om_widgets/selection_sheets/group_selection_side_sheet.h"

#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/inputs/input_overview_variables.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/info_tiles/no_filtered_groups_info_tile.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/selection_sheets/output_grid.h"
#include "presentation/utils/om_widgets/selection_sheets/selection_sheet_opener.h"
#include "presentation/utils/om_widgets/tiles/om_select_output_tile.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/opener_router.h"
#include "presentation/utils/routes/router_view.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

// Name order, ties by id: a strict order whatever the names.
bool byNameThenId(const domain::Group& a, const domain::Group& b)
{
    const int names = a.compareTo(b);
    return names != 0 ? names < 0 : a.compareIdTo(b) < 0;
}

} // namespace

GroupSelectionSideSheet::GroupSelectionSideSheet(
    std::shared_ptr<app::SelectedGroupsCubit> selectedGroupsCubit, std::optional<Groups> shownGroups,
    QWidget* parent)
    : QWidget(parent)
    , m_selected(std::move(selectedGroupsCubit))
    , m_shownGroups(std::move(shownGroups))
{
    setObjectName(QStringLiteral("GroupSelectionSideSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget;
    layout->addWidget(m_content);
    // The opener owns the selection and reads it when the sheet has closed.
    HolderProvider::provideExisting(*this, m_selected);
}

QCoro::Task<> GroupSelectionSideSheet::open(QWidget* context,
    std::shared_ptr<app::SelectedGroupsCubit> selectedGroupsCubit, std::optional<Groups> shownGroups,
    std::function<void()> onFocusLost)
{
    auto* sheet = new GroupSelectionSideSheet(std::move(selectedGroupsCubit), std::move(shownGroups));
    std::function<void(QWidget&, QWidget&)> provide = [](QWidget& from, QWidget& to) {
        HolderProvider::provideExisting(to, HolderProvider::read<app::GetGroupsCubit>(from));
    };
    return openSelectionSheet(context, sheet,
        ContextExtensions::l10n(context).simple_text_constant_select_deselect_groups(),
        std::move(onFocusLost), std::move(provide));
}

void GroupSelectionSideSheet::showEvent(QShowEvent* event)
{
    // The holders are found above the sheet once it stands in its window.
    if (!m_watching) {
        m_watching = true;
        HolderProvider::watch<app::GetGroupsCubit>(*this, [this](const app::GetGroupsState&) { render(); });
        HolderProvider::watch<app::StructureFilterCubit>(
            *this, [this](const app::StructureFilterState&) { render(); });
        HolderProvider::watch<app::SelectedGroupsCubit>(
            *this, [this](const app::SelectionState<domain::Group>&) { render(); });
    }
    QWidget::showEvent(event);
}

void GroupSelectionSideSheet::render()
{
    QWidget* next = content();
    swapWidget(*layout(), m_content, next);
}

QWidget* GroupSelectionSideSheet::content()
{
    const app::GetGroupsState& state = HolderProvider::read<app::GetGroupsCubit>(*this)->state();
    const bool available = state.status == app::GetGroupsStatus::groupStatesAvailable;
    const Groups candidates = available ? m_shownGroups.value_or(state.availableGroups()) : Groups {};
    if (candidates.isEmpty())
        return noGroupOutputs();
    const Groups filtered = HolderProvider::read<app::StructureFilterCubit>(*this)->filterGroups(candidates);
    if (filtered.isEmpty())
        return new NoFilteredGroupsInfoTile;
    return grid(filtered);
}

QWidget* GroupSelectionSideSheet::grid(const Groups& groups)
{
    QList<domain::Group> sorted(groups.begin(), groups.end());
    std::stable_sort(sorted.begin(), sorted.end(), byNameThenId);
    QList<QWidget*> tiles;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const domain::Group& group = sorted.at(i);
        const auto selected = m_selected;
        tiles << new OmSelectOutputTile(
            group, std::nullopt, [selected, group] { selected->toggleSelection(group); }, false,
            m_selected->isSelected(group.id()), QStringLiteral("SelectedOutputTile_") + QString::number(i));
    }
    return new OutputGrid(QStringLiteral("GroupChangeGrid"), tiles);
}

QWidget* GroupSelectionSideSheet::noGroupOutputs()
{
    const app::GetGroupsState& state = HolderProvider::read<app::GetGroupsCubit>(*this)->state();
    if (state.status != app::GetGroupsStatus::groupStatesAvailable)
        return new QWidget;
    const auto& texts = ContextExtensions::l10n(this);
    const bool groupsExist = !state.groupStates.isEmpty();
    auto* create = new OmOutlineButton(texts.simple_text_constant_create());
    create->setOnPressed([create] {
        RegistryProvider::of(*create).get<InputOverviewVariables>()->jumpToFirstTab = true;
        // The sheet closes first, as any navigation from it would close it.
        const QPointer<RouterView> router(OpenerRouter::of(*create));
        ContextExtensions::pop(create);
        if (router)
            OpenerRouter::navigateTo(*router->topPage(), PageRouteInfo(routes::inputsTab));
    });
    OmInfoTile* tile = nullptr;
    if (groupsExist) {
        tile = new OmInfoTile(texts.input_side_sheet_no_suitable_output_group_available_title(),
            texts.input_side_sheet_no_suitable_output_group_available_info_text(), std::nullopt, create);
        tile->setObjectName(QStringLiteral("GroupSelectionNoSuitableGroupsInfoTile"));
        create->setObjectName(QStringLiteral("GroupSelectionNoSuitableGroupsCreateButton"));
    } else {
        tile = new OmInfoTile(texts.input_side_sheet_no_output_group_available_title(),
            texts.input_side_sheet_no_output_group_available_info_text(), std::nullopt, create);
        tile->setObjectName(QStringLiteral("GroupSelectionBottomSheetNoGroupsInfoTile"));
        create->setObjectName(QStringLiteral("GroupSelectionSideSheetCreateGroupButton"));
    }
    return tile;
}

} // namespace ui
