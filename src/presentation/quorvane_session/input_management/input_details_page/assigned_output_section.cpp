/*
 * Lists the groups or scenes assigned to an input and lets the user change them in a side sheet.
 * Each render stores its arguments, rebuilds the content and swaps it in; a tap on the header or
 * the list later opens the sheet from those stored values. Before it opens, the matching selection
 * holder is set to the current assignment. After it closes, the holder's content goes to the
 * assignment holder.
 */
#include "presentation/quorvane_session/input_management/input_details_page/assigned_output_section.h"

#include "application/light_management/input_management/input_assignment_cubit.h"
#include "application/light_management/selection_cubits/selected_groups_cubit.h"
#include "application/light_management/selection_cubits/selected_scenes_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/input_management/input_details_page/assigned_output_tile.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/selection_sheets/group_selection_side_sheet.h"
#include "presentation/utils/om_widgets/selection_sheets/scene_selection_side_sheet.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/tiles/om_select_output_tile.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/registry_provider.h"

#include <QVBoxLayout>

#include <algorithm>

namespace ui {
namespace {

// Name order, ties by id.
template <typename T> QList<T> sortedByName(QList<T> entries)
{
    std::ranges::sort(entries, [](const T& a, const T& b) {
        // The sort does not keep the order of equal entries, so without the id two groups both
        // named "Hall" could change places between renders.
        const int byName = a.name().compareTo(b.name());
        return byName != 0 ? byName < 0 : a.id() < b.id();
    });
    return entries;
}

} // namespace

// The parent must not be null and must already stand where the holder and the registry can be
// found, because the initializers look both up through it.
AssignedOutputSection::AssignedOutputSection(QWidget* parent)
    : QWidget(parent)
    , m_assignment(HolderProvider::read<app::InputAssignmentCubit>(*parent))
    , m_selectedGroups(RegistryProvider::of(*parent).get<app::SelectedGroupsCubit>())
    , m_selectedScenes(RegistryProvider::of(*parent).get<app::SelectedScenesCubit>())
{
    setObjectName(QStringLiteral("AssignedOutputSection"));
    // Provided here so that widgets below this section find the same selections that the choose
    // methods fill and read back.
    HolderProvider::provide(*this, m_selectedGroups);
    HolderProvider::provide(*this, m_selectedScenes);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_content = new QWidget;
    m_layout->addWidget(m_content);
}

void AssignedOutputSection::render(AssignedEntitiesType type, QList<domain::Group> groups,
    QList<domain::LightScene> scenes, QList<domain::Group> offered, bool loading)
{
    // Kept in members because openSheet() and the choose methods need the values long after this
    // call has returned.
    m_type = type;
    m_groups = sortedByName(std::move(groups));
    m_scenes = sortedByName(std::move(scenes));
    m_offered = std::move(offered);
    m_loading = loading;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new OmAssignEntitiesHeader(
        type, [this] { openSheet(); }, false));
    column->addWidget(new VSpace(12));
    column->addWidget(new OmPlainScrollArea(buildList()), 1);
    // Swapped in only when complete. buildList() reads the members, so they had to be assigned
    // first.
    swapWidget(*m_layout, m_content, content);
}

QWidget* AssignedOutputSection::buildList() const
{
    const l10n::AppLocalizations& texts = ContextExtensions::l10n(this);
    const bool scenes = m_type == AssignedEntitiesType::scenes;
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    // Loading is tested first, so lists that are still empty are not reported as having no
    // assignment.
    if (m_loading) {
        column->addWidget(new AssignedOutputTile(
            texts.simple_text_constant_loading(), scenes ? AppIcons::groups : AppIcons::light, 0, true));
    } else if (scenes && !m_scenes.isEmpty()) {
        for (const domain::LightScene& scene : m_scenes)
            column->addWidget(new AssignedOutputTile(
                scene.name().text(), AppIcons::groups, OmSelectOutputTile::groupCountOf(scene), false));
    } else if (!scenes && !m_groups.isEmpty()) {
        for (const domain::Group& group : m_groups)
            column->addWidget(
                new AssignedOutputTile(group.name().text(), AppIcons::light, group.lightIds().size(), false));
    } else {
        auto* tile = scenes ? new OmInfoTile(texts.input_switch_assign_function_assigned_scenes_info_title(),
                         texts.input_switch_assign_function_assigned_scenes_info_text())
                            : new OmInfoTile(texts.simple_text_constant_select_groups(),
                                texts.scene_details_page_no_scene_text());
        tile->setObjectName(
            scenes ? QStringLiteral("NoScenesMessageBox") : QStringLiteral("NoGroupsMessageBox"));
        column->addWidget(tile);
    }
    // Takes up the spare height, so that a few tiles stay at the top.
    column->addStretch(1);
    // Without the ink well the loading row does not react to taps.
    if (m_loading)
        return list;
    // The method is const but the tap opens a sheet, hence the cast. The guarded pointer covers a
    // tap handled after the section is gone.
    const QPointer self(const_cast<AssignedOutputSection*>(this));
    return new OmInkWell(list, [self] {
        if (self)
            self->openSheet();
    });
}

void AssignedOutputSection::openSheet()
{
    // The header is shown during loading as well and calls this method, so the check is needed
    // here too. Otherwise the sheet could open with an incomplete assignment, which would be
    // stored when it closes.
    if (m_loading)
        return;
    if (m_type == AssignedEntitiesType::scenes)
        foundation::fireAndForget(chooseScenes(this), QStringLiteral("choosing scenes"));
    else
        foundation::fireAndForget(chooseGroups(this), QStringLiteral("choosing groups"));
}

QCoro::Task<> AssignedOutputSection::chooseGroups(QPointer<AssignedOutputSection> self)
{
    // Assigned groups missing from the offer are added, so that they can be seen and deselected in
    // the sheet. With A and B offered and B and C assigned, the sheet lists A, B and C; the id
    // comparison keeps B from appearing twice.
    QList<domain::Group> shown = self->m_offered;
    for (const domain::Group& group : self->m_groups) {
        if (std::ranges::none_of(
                shown, [&group](const domain::Group& held) { return held.id() == group.id(); }))
            shown.append(group);
    }
    foundation::OrderedSet<domain::Group> assigned;
    for (const domain::Group& group : self->m_groups)
        assigned.insert(group);
    // Replaces whatever an earlier sheet left in the holder, so a choice starts from the stored
    // assignment.
    self->m_selectedGroups->setSelection(assigned);
    foundation::OrderedSet<domain::Group> offered;
    for (const domain::Group& group : sortedByName(shown))
        offered.insert(group);
    // Local shared pointers keep both holders alive across the awaits, even if the section is
    // destroyed meanwhile.
    const auto selection = self->m_selectedGroups;
    const auto assignment = self->m_assignment;
    auto choosing = GroupSelectionSideSheet::open(self, selection, offered);
    co_await std::move(choosing);
    // If the section disappeared while the sheet was open, nothing is stored. Otherwise the
    // selection is written without comparing it with the earlier assignment, so an unchanged
    // choice is written too.
    if (self)
        co_await assignment->updateOutputs(selection->selection());
}

QCoro::Task<> AssignedOutputSection::chooseScenes(QPointer<AssignedOutputSection> self)
{
    foundation::OrderedSet<domain::LightScene> assigned;
    for (const domain::LightScene& scene : self->m_scenes)
        assigned.insert(scene);
    // Unlike groups, scenes have no separate offer to merge: the sheet receives only this
    // selection, prepared before it opens.
    self->m_selectedScenes->setSelection(assigned);
    const auto selection = self->m_selectedScenes;
    const auto assignment = self->m_assignment;
    auto choosing = SceneSelectionSideSheet::open(self, selection);
    co_await std::move(choosing);
    // The same rule as for groups: the choice is stored only while the section still exists.
    if (self)
        co_await assignment->updateOutputs(selection->selection());
}

} // namespace ui
