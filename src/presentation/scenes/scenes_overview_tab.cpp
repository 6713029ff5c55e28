/*
 * Shows the scenes in a filtered, sorted grid and runs the selection mode with its action sheet.
 * Changes of the scene list, the filter or the selection all end in render(), which replaces the
 * whole body; only the scene list is kept here, in m_sceneStates, while the other two are read
 * afresh. A long press starts a selection and opens the sheet, whose actions run as coroutines and
 * end the mode through endSelectionMode(). Creating scenes runs apart from this, in
 * showCreateSceneDialog().
 */
#include "presentation/scenes/scenes_overview_tab.h"

#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "application/light_management/scene_management/scene_management_cubit.h"
#include "application/light_management/selection_cubits/selected_scenes_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/scenes/create_scene_dialog.h"
#include "presentation/scenes/scene_overview_actions_bottom_sheet.h"
#include "presentation/scenes/scene_tile.h"
#include "presentation/scenes/show_delete_scene_dialog.h"
#include "presentation/scenes/trigger_outcome.h"
#include "presentation/scenes/update_failure_of.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/dialogs/om_alert_dialog.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/info_tiles/no_filtered_scenes_info_tile.h"
#include "presentation/utils/om_widgets/info_tiles/no_scenes_info_tile.h"
#include "presentation/utils/om_widgets/om_floating_action_button.h"
#include "presentation/utils/om_widgets/om_grid_view.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/om_snack_bar.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/read_again_if_failed.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/provider/watching_subscription.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/scene_details_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/om_responsive.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <utility>

namespace ui {

namespace {

using namespace std::chrono_literals;

// A failed read does not count as loading, which matters in takeSceneList().
bool isLoadingStatus(app::GetScenesStatus status)
{
    return status == app::GetScenesStatus::initial || status == app::GetScenesStatus::loadingScenes;
}

// The single busy tile that stands for the scenes while they load.
app::SceneState loadingPlaceholder()
{
    const QString name = ContextExtensions::l10n().simple_text_constant_loading().trimmed();
    return { domain::LightScene::createForLoading(name), true };
}

// The note goes as soon as the filter shows one of the new scenes.
void warnHiddenByFilter(QWidget* context, std::shared_ptr<app::StructureFilterCubit> filter,
    foundation::OrderedSet<app::SceneState> rows)
{
    const auto& texts = ContextExtensions::l10n(context);
    OmSnackBar::Options options;
    options.showCloseButton = true;
    // The rows are captured by value because the check runs on later filter changes, long after
    // this function has returned. If the new scene is in room B while the filter shows room A,
    // choosing B makes the filtered set non-empty and asks the bar to close.
    options.whileShown = [filter, rows](OmSnackBarView& bar) {
        new detail::WatchingSubscription(
            bar, filter->stream().listen([filter, rows, bar = QPointer<OmSnackBarView>(&bar)](const auto&) {
                if (bar && !filter->filterSceneStates(rows).isEmpty())
                    Q_EMIT bar->closeRequested();
            }));
    };
    OmSnackBar::showSnackBar(
        context, 60s, texts.scene_create_filter_warning(), texts.simple_text_constant_caution(), options);
}

} // namespace

ScenesOverviewTab::ScenesOverviewTab(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ScenesOverviewTab"));
    // Only the factory is handed over here: SceneOverviewPage creates the tab without a parent, so
    // a lookup starting from this widget would find nothing around it yet.
    HolderProvider::provideLazily<app::SelectedScenesCubit>(
        *this, [this] { return RegistryProvider::of(*this).get<app::SelectedScenesCubit>(); });
    auto* scrollContent = new QWidget;
    m_scrollLayout = new QVBoxLayout(scrollContent);
    m_scrollLayout->setContentsMargins(0, 0, 0, 0);
    m_scrollLayout->setSpacing(0);
    m_scrollLayout->addWidget(new VSpace(32));
    // The spacer at index 0 and this stretch stay for good. render() inserts the body between them
    // at index 1, so anything added above must shift that index too.
    m_scrollLayout->addStretch(1);
    auto* scroll = new OmPlainScrollArea(scrollContent);
    scroll->setObjectName(QStringLiteral("SceneOverviewScrollable"));
    OmPageContainer::Options options;
    options.body = scroll;
    options.ignoreCommunicationError = true;
    options.resizeToAvoidBottomInset = false;
    auto* create = new OmFloatingActionButton(
        [this] { foundation::fireAndForget(showCreateSceneDialog(this), QStringLiteral("create scene")); });
    create->setObjectName(QStringLiteral("FloatingActionButton"));
    options.floatingActionButton = create;
    m_frame = new OmPageContainer(std::move(options));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_frame, 1);
}

ScenesOverviewTab::~ScenesOverviewTab() = default;

QCoro::Task<> ScenesOverviewTab::showCreateSceneDialog(QWidget* context)
{
    // The holders are fetched before the wait, because the context may be gone by the time the
    // dialog closes. The shared pointers also keep the cubits alive until then.
    const auto management = HolderProvider::read<app::SceneManagementCubit>(*context);
    const auto scenes = HolderProvider::read<app::GetScenesCubit>(*context);
    const auto filter = HolderProvider::read<app::StructureFilterCubit>(*context);
    const QPointer<QWidget> opener(context);
    std::function<QWidget*()> build
        = [management, scenes] { return new CreateSceneDialog(management, scenes); };
    OmDialogOptions options;
    options.logLabel = QStringLiteral("create scene");
    auto dialog = showOmDialog<Scenes>(context, std::move(build), std::move(options));
    const std::optional<Scenes> created = co_await std::move(dialog);
    // Nothing is left to do if the opener has been destroyed, the dialog closed without a result,
    // or no scene was created.
    if (!opener || !created || created->isEmpty())
        co_return;
    // Judged as the grid judges its rows, by the scenes' groups: the filter's own scene list was read when
    // the room was chosen and knows no new scene. While off, the filter hands every row back.
    foundation::OrderedSet<app::SceneState> rows;
    for (const domain::LightScene& scene : *created)
        rows.insert(app::SceneState { scene });
    if (filter->filterSceneStates(rows).isEmpty())
        warnHiddenByFilter(opener, filter, std::move(rows));
}

// Tells whether two of the scenes control a common group, in which case they cannot both be made
// default.
bool ScenesOverviewTab::hasConflictingScenes(const Scenes& scenes)
{
    QSet<QString> groupIds;
    for (const domain::LightScene& scene : scenes) {
        // A scene's ids are all checked before any is added, so a scene never conflicts with
        // itself. With groups {1, 2} and {2, 3} the second scene finds 2 and the answer is true;
        // {1, 2} and {3} give false.
        for (const QString& id : scene.groupIds()) {
            if (groupIds.contains(id))
                return true;
        }
        for (const QString& id : scene.groupIds())
            groupIds.insert(id);
    }
    return false;
}

void ScenesOverviewTab::pageFocusGained()
{
    // Coming back to the tab starts without a selection, so no sheet from an earlier visit stays
    // open.
    endSelectionMode();
    // The grid keeps its loading tile for a list whose read failed; coming back to the tab reads it again.
    readAgainIfFailed(HolderProvider::read<app::GetScenesCubit>(*this), &app::GetScenesCubit::getAllScenes,
        QStringLiteral("scenes"));
}

void ScenesOverviewTab::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_watching) {
        m_watching = true;
        watch();
    }
}

void ScenesOverviewTab::watch()
{
    // The three holders' current states make one grid: a grid each would build every tile three times.
    const auto scenes = HolderProvider::read<app::GetScenesCubit>(*this);
    // The list must be taken before the first render(), which draws from m_sceneStates and not
    // from the cubit.
    takeSceneList(scenes->state());
    render();
    new detail::WatchingSubscription(*this, scenes->stream().listen([this](const app::GetScenesState& state) {
        takeSceneList(state);
        render();
    }));
    // A change of filter or selection leaves the stored list alone and only draws it again.
    new detail::WatchingSubscription(*this, filter()->stream().listen([this](const auto&) { render(); }));
    new detail::WatchingSubscription(*this, selection()->stream().listen([this](const auto&) { render(); }));
}

void ScenesOverviewTab::takeSceneList(const app::GetScenesState& state)
{
    // Loading swaps the list for the placeholder, and an available list replaces that. Any other
    // status, such as a failure, changes only m_loading: the placeholder or the last scenes stay
    // on show. The placeholder is marked as updating, so its tile stays disabled even then.
    m_loading = isLoadingStatus(state.status);
    if (m_loading)
        m_sceneStates = SceneStates { loadingPlaceholder() };
    else if (state.status == app::GetScenesStatus::sceneStatesAvailable)
        m_sceneStates = state.sceneStates.value_or(SceneStates());
}

void ScenesOverviewTab::render()
{
    // Built while m_body still holds the old body, since sceneGrid() tests that pointer to
    // recognise the first grid.
    QWidget* next = gridOrEmptyTile();
    // Deletion is deferred because a tap on a tile of the old body can lead here through the
    // selection; deleting at once could destroy the tile whose callback is still running.
    if (m_body)
        m_body->deleteLater();
    m_body = next;
    // The old body may still be in the layout at this point; the new one goes in ahead of it,
    // right below the spacer.
    m_scrollLayout->insertWidget(1, m_body);
}

QWidget* ScenesOverviewTab::gridOrEmptyTile()
{
    // Two of the three outcomes have no grid, and the old one is about to be deleted, so the
    // pointer is cleared first.
    m_grid = nullptr;
    // Having no scenes at all and having none that pass the filter are told apart, each with its
    // own tile.
    if (m_sceneStates.isEmpty() && !m_loading)
        return new NoScenesInfoTile(true);
    QList<app::SceneState> shown;
    for (const app::SceneState& state : filter()->filterSceneStates(m_sceneStates))
        shown.append(state);
    std::ranges::sort(
        shown, [](const app::SceneState& a, const app::SceneState& b) { return a.compareTo(b) < 0; });
    if (shown.isEmpty())
        return new NoFilteredScenesInfoTile;
    return sceneGrid(shown);
}

QWidget* ScenesOverviewTab::sceneGrid(const QList<app::SceneState>& states)
{
    const auto selected = selection();
    const bool loading = m_loading;
    // Everything is captured by value: with buildWhenSeen the grid calls this for tiles scrolled
    // into view after sceneGrid() has returned, when its locals are gone.
    const auto build = [this, states, selected, loading](int index) -> QWidget* {
        const app::SceneState& state = states[index];
        const domain::LightScene scene = state.scene;
        // A scene being updated is shown busy and takes no taps; while the list loads, no tile
        // does.
        auto* tile = new SceneTile(
            scene, !loading && !state.isUpdating, state.isUpdating, selected->isSelected(scene.id()),
            [this, scene] { tapped(scene); }, [this, scene] { toggle(scene); });
        tile->setObjectName(QStringLiteral("SceneTile_%1").arg(index));
        return tile;
    };
    OmGridView::Options options;
    options.key = QStringLiteral("SceneOverviewScenesGrid");
    options.tileWidth = OmGridViewTileWidth::triple;
    // A large installation has a hundred scenes and more, most of them out of sight.
    options.buildWhenSeen = true;
    // The first grid replaces no tiles that could flash empty while it waits a turn.
    options.firstAfterShow = m_body == nullptr;
    // The open sheet covers the lower edge, so the grid gets that much extra room to let its last
    // row be scrolled clear of it.
    if (selected->hasSelection())
        options.padding.setBottom(
            static_cast<int>(OmResponsive::bottomSheetHeightForMenue(OmResponsive::screenSize(this))));
    m_grid = OmGridView::builder(
        this, build, static_cast<int>(states.size()), OmResponsive::sceneTileHeight(), options);
    return m_grid;
}

void ScenesOverviewTab::tapped(const domain::LightScene& scene)
{
    // Once a selection exists, a plain tap adds or removes the scene instead of opening its
    // details.
    if (selection()->hasSelection()) {
        toggle(scene);
        return;
    }
    if (RouterView* router = RouterView::around(*this)) {
        router->push(
            PageRouteInfo(routes::sceneDetails, std::make_shared<const SceneDetailsRouteArgs>(scene)));
    }
}

// Long pressing A opens the sheet and selects A. Tapping B then makes the selection A and B;
// tapping both again empties it, which ends the mode and closes the sheet.
void ScenesOverviewTab::toggle(const domain::LightScene& scene)
{
    const auto selected = selection();
    if (selected->hasSelection()) {
        selected->toggleSelection(scene);
        if (!selected->hasSelection())
            endSelectionMode();
        return;
    }
    openSheet();
    selected->select(Scenes { scene });
}

void ScenesOverviewTab::openSheet()
{
    if (isSheetOpen())
        return;
    // Turns a coroutine method into a plain callback for the sheet's buttons. The member pointer
    // is copied into the inner lambda, as the button calls it long after this method has returned.
    const auto run = [this](QCoro::Task<> (ScenesOverviewTab::*action)()) {
        return
            [this, action] { foundation::fireAndForget((this->*action)(), QStringLiteral("scene actions")); };
    };
    m_sheet = OmBottomSheet::showPersistent(
        new SceneOverviewActionsBottomSheet(
            run(&ScenesOverviewTab::deleteSelection), run(&ScenesOverviewTab::setDefault),
            run(&ScenesOverviewTab::apply), [this] { endSelectionMode(); }, this),
        m_frame);
}

void ScenesOverviewTab::closeSheet()
{
    // The member is cleared before the sheet is finished. Should finishing lead back here through
    // the cancel callback, there is no sheet left to finish twice.
    if (m_sheet)
        std::exchange(m_sheet, nullptr)->finish(std::nullopt);
}

void ScenesOverviewTab::endSelectionMode()
{
    // Clearing an empty selection still publishes, and the grid would build its tiles anew for nothing.
    if (selection()->hasSelection())
        selection()->clearSelection();
    // Runs even without a selection: toggle() comes here after the last scene has been removed,
    // with the sheet still open.
    closeSheet();
}

QCoro::Task<> ScenesOverviewTab::apply()
{
    // The tab can be destroyed while the coroutine waits, so self is tested before any member is
    // used again. The local shared pointer keeps the cubit alive meanwhile.
    QPointer self(this);
    const auto scenes = management();
    auto triggering = scenes->triggerScenes(selection()->selection());
    co_await std::move(triggering);
    if (!self)
        co_return;
    showTriggerOutcome(this, scenes->state());
    endSelectionMode();
}

QCoro::Task<> ScenesOverviewTab::setDefault()
{
    const Scenes chosen = selection()->selection();
    // On a conflict the coroutine ends before endSelectionMode(), so the selection and the sheet
    // stay and the user can correct the choice.
    if (hasConflictingScenes(chosen)) {
        showConflictNotice();
        co_return;
    }
    Scenes unmark;
    // Collects the present defaults that were not chosen: with A and B as defaults and B and C
    // chosen, only A is unmarked. The search covers the unfiltered list, so defaults hidden by the
    // filter are included.
    for (const app::SceneState& state : m_sceneStates) {
        if (state.scene.isDefault()
            && !std::ranges::any_of(
                chosen, [&state](const domain::LightScene& scene) { return scene.id() == state.scene.id(); }))
            unmark.insert(state.scene);
    }
    QPointer self(this);
    const auto scenes = management();
    auto marking = scenes->setAsDefault(chosen, unmark);
    co_await std::move(marking);
    if (!self)
        co_return;
    // The outcome is read from the cubit's state once the wait is over; the selection ends whether
    // or not there was a failure.
    reportFailureOf(scenes);
    endSelectionMode();
}

QCoro::Task<> ScenesOverviewTab::deleteSelection()
{
    QPointer self(this);
    QList<domain::LightScene> scenes;
    for (const domain::LightScene& scene : selection()->selection())
        scenes.append(scene);
    auto asking = showDeleteSceneDialog(this, std::move(scenes));
    // The dialog's result is not looked at, so the selection mode also ends when the user declines
    // to delete.
    co_await std::move(asking);
    if (self)
        endSelectionMode();
}

void ScenesOverviewTab::reportFailureOf(const std::shared_ptr<app::SceneManagementCubit>& scenes)
{
    // A null exception pointer means there is nothing to report.
    if (const std::exception_ptr failure = updateFailureOf(scenes->state()))
        FailureContent::showSnackBar(this, failure);
}

void ScenesOverviewTab::showConflictNotice()
{
    const auto& texts = ContextExtensions::l10n(this);
    const QString title = texts.simple_text_constant_notice();
    const QString text = texts.scene_overview_page_default_same_outputs();
    // The texts are copied into the builder, since texts itself is a local reference and the
    // dialog is not awaited here.
    std::function<QWidget*()> build = [title, text] {
        return new OmAlertDialog(title, text, OmButtonData<bool> { QStringLiteral("OK"), true });
    };
    foundation::fireAndForget(showOmDialog<bool>(this, std::move(build)), QStringLiteral("default notice"));
}

std::shared_ptr<app::SelectedScenesCubit> ScenesOverviewTab::selection() const
{
    // This tab provides the selection itself, in its constructor; the scene management and the
    // filter below are only read.
    return HolderProvider::read<app::SelectedScenesCubit>(*this);
}

std::shared_ptr<app::SceneManagementCubit> ScenesOverviewTab::management() const
{
    return HolderProvider::read<app::SceneManagementCubit>(*this);
}

std::shared_ptr<app::StructureFilterCubit> ScenesOverviewTab::filter() const
{
    return HolderProvider::read<app::StructureFilterCubit>(*this);
}

} // namespace ui
