#include "presentation/utils/om_widgets/selection_sheets/scene_selection_side_sheet.h"

#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "l10n/app_localizations.h"
#include "presentation/scenes/scenes_overview_tab.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/layout/swap_widget.h"
#include "presentation/utils/om_widgets/dialogs/om_base_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/info_tiles/no_filtered_scenes_info_tile.h"
#include "presentation/utils/om_widgets/om_filled_button.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_outline_button.h"
#include "presentation/utils/om_widgets/selection_sheets/output_grid.h"
#include "presentation/utils/om_widgets/selection_sheets/selection_sheet_opener.h"
#include "presentation/utils/om_widgets/tiles/om_select_output_tile.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/opener_router.h"
#include "presentation/utils/routes/router_view.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace ui {

namespace {

// Name order, ties by id: a strict order whatever the names.
bool scenesByNameThenId(const domain::LightScene& a, const domain::LightScene& b)
{
    const int names = a.compareTo(b);
    return names != 0 ? names < 0 : a.compareIdTo(b) < 0;
}

// The groups a scene holds light functions for.
QSet<QString> controlledGroups(const domain::LightScene& scene)
{
    QSet<QString> groups;
    for (const QString& groupId : scene.groupIds()) {
        if (!scene.functions(groupId).isEmpty())
            groups.insert(groupId);
    }
    return groups;
}

QWidget* conflictDialog()
{
    const auto& texts = ContextExtensions::l10n();
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    auto* ok = new OmFilledButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("SceneConflictOkButton"));
    ok->setOnPressed([ok] { OmBaseDialog::close(ok); });
    column->addWidget(ok);
    auto* dialog = new OmBaseDialog(OmDialogFrame::titled(texts.simple_text_constant_notice(),
                                        texts.input_assigned_scenes_same_outputs()),
        content);
    dialog->setObjectName(QStringLiteral("OmDialog"));
    return dialog;
}

} // namespace

SceneSelectionSideSheet::SceneSelectionSideSheet(
    std::shared_ptr<app::SelectedScenesCubit> selectedScenesCubit, QWidget* parent)
    : QWidget(parent)
    , m_selected(std::move(selectedScenesCubit))
{
    setObjectName(QStringLiteral("SceneSelectionSideSheet"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget;
    layout->addWidget(m_content);
    // The opener owns the selection and reads it when the sheet has closed.
    HolderProvider::provideExisting(*this, m_selected);
}

QCoro::Task<> SceneSelectionSideSheet::open(QWidget* context,
    std::shared_ptr<app::SelectedScenesCubit> selectedScenesCubit, std::function<void()> onFocusLost)
{
    auto* sheet = new SceneSelectionSideSheet(std::move(selectedScenesCubit));
    std::function<void(QWidget&, QWidget&)> provide = [](QWidget& from, QWidget& to) {
        HolderProvider::provideExisting(to, HolderProvider::read<app::GetScenesCubit>(from));
    };
    return openSelectionSheet(context, sheet,
        ContextExtensions::l10n(context).simple_text_constant_select_deselect_scenes(),
        std::move(onFocusLost), std::move(provide));
}

bool SceneSelectionSideSheet::toggleWithoutConflict(
    app::SelectedScenesCubit& selection, const domain::LightScene& scene)
{
    if (selection.isSelected(scene.id())) {
        selection.toggleSelection(scene);
        return true;
    }
    const QSet<QString> wanted = controlledGroups(scene);
    for (const domain::LightScene& selected : selection.selection()) {
        if (controlledGroups(selected).intersects(wanted))
            return false;
    }
    selection.toggleSelection(scene);
    return true;
}

void SceneSelectionSideSheet::showEvent(QShowEvent* event)
{
    // The holders are found above the sheet once it stands in its window.
    if (!m_watching) {
        m_watching = true;
        HolderProvider::watch<app::GetScenesCubit>(*this, [this](const app::GetScenesState&) { render(); });
        HolderProvider::watch<app::StructureFilterCubit>(
            *this, [this](const app::StructureFilterState&) { render(); });
        HolderProvider::watch<app::SelectedScenesCubit>(
            *this, [this](const app::SelectionState<domain::LightScene>&) { render(); });
    }
    QWidget::showEvent(event);
}

void SceneSelectionSideSheet::render()
{
    QWidget* next = content();
    swapWidget(*layout(), m_content, next);
}

QWidget* SceneSelectionSideSheet::content()
{
    const app::GetScenesState& state = HolderProvider::read<app::GetScenesCubit>(*this)->state();
    const Scenes candidates = state.availableScenes();
    if (candidates.isEmpty())
        return noSceneOutputs();
    const Scenes filtered
        = HolderProvider::read<app::StructureFilterCubit>(*this)->filterLightScenes(candidates);
    if (filtered.isEmpty())
        return new NoFilteredScenesInfoTile;
    return grid(filtered);
}

QWidget* SceneSelectionSideSheet::grid(const Scenes& scenes)
{
    QList<domain::LightScene> sorted(scenes.begin(), scenes.end());
    std::stable_sort(sorted.begin(), sorted.end(), scenesByNameThenId);
    QList<QWidget*> tiles;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        const domain::LightScene& scene = sorted.at(i);
        tiles << new OmSelectOutputTile(
            std::nullopt, scene, [this, scene] { tapped(scene); }, false, m_selected->isSelected(scene.id()),
            QStringLiteral("SelectedOutputTile_") + QString::number(i));
    }
    return new OutputGrid(QStringLiteral("SceneChangeGrid"), tiles);
}

void SceneSelectionSideSheet::tapped(const domain::LightScene& scene)
{
    if (toggleWithoutConflict(*m_selected, scene))
        return;
    std::function<QWidget*()> builder = conflictDialog;
    foundation::fireAndForget(showOmDialog<QVariant>(this, std::move(builder),
                                  { .barrierDismissible = true, .logLabel = {}, .showLoaderOverlay = false }),
        QStringLiteral("scene conflict"));
}

QWidget* SceneSelectionSideSheet::noSceneOutputs()
{
    const app::GetScenesState& state = HolderProvider::read<app::GetScenesCubit>(*this)->state();
    if (state.status != app::GetScenesStatus::sceneStatesAvailable)
        return new QWidget;
    const auto& texts = ContextExtensions::l10n(this);
    auto* create = new OmOutlineButton(texts.simple_text_constant_create());
    create->setObjectName(QStringLiteral("SceneSelectionSideSheetCreateSceneButton"));
    create->setOnPressed([create] {
        // The sheet closes first, as any navigation from it would close it.
        const QPointer<RouterView> router(OpenerRouter::of(*create));
        ContextExtensions::pop(create);
        if (router)
            OpenerRouter::navigateTo(*router->topPage(), PageRouteInfo(routes::scenesTab));
    });
    auto* tile = new OmInfoTile(texts.input_side_sheet_no_output_scene_available_title(),
        texts.input_side_sheet_no_output_scene_available_info_text(), std::nullopt, create);
    tile->setObjectName(QStringLiteral("SceneSelectionNoScenesInfoTile"));
    return tile;
}

} // namespace ui
