/*
 * Shows one scene as a grid of group tiles and runs the actions on it. Group, scene, selection and
 * filter holders are watched from the first show on; their states are copied into fields and every
 * change rebuilds the content through render(). Two sheets share one open flag: the action sheet
 * of the selection mode and the side sheet that assigns groups. Dialogs, sheets and updates are
 * awaited in coroutines, which check that the page still exists before they use it again.
 */
#include "presentation/scenes/scene_details_page.h"

#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/scene_management/assign_groups_to_scene_cubit.h"
#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "application/light_management/scene_management/scene_configuration_cubit.h"
#include "application/light_management/scene_management/scene_management_cubit.h"
#include "application/light_management/selection_cubits/selected_groups_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "domain/light_management/domain_error/domain_error_exception.h"
#include "foundation/async/fire_and_forget.h"
#include "foundation/registry/service_locator.h"
#include "l10n/app_localizations.h"
#include "presentation/quorvane_session/root_page/om_page_container.h"
#include "presentation/scenes/rename_scene_dialog.h"
#include "presentation/scenes/scene_details_actions_bottom_sheet.h"
#include "presentation/scenes/scene_icon_dropdown.h"
#include "presentation/scenes/select_scene_icon_dialog.h"
#include "presentation/scenes/show_delete_scene_dialog.h"
#include "presentation/scenes/trigger_outcome.h"
#include "presentation/scenes/update_failure_of.h"
#include "presentation/utils/context_extensions.h"
#include "presentation/utils/errors/failure_content.h"
#include "presentation/utils/om_widgets/dialogs/show_om_dialog.h"
#include "presentation/utils/om_widgets/info_tiles/no_filtered_groups_info_tile.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_grid_view.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_ink_well.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_plain_scroll_area.h"
#include "presentation/utils/om_widgets/selection_sheets/group_selection_side_sheet.h"
#include "presentation/utils/om_widgets/selection_sheets/selection_sheet_opener.h"
#include "presentation/utils/om_widgets/space.h"
#include "presentation/utils/om_widgets/structure_filter/om_filter_button.h"
#include "presentation/utils/om_widgets/tiles/om_assign_entities_header.h"
#include "presentation/utils/om_widgets/tiles/om_group_tile.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/provider/read_again_if_failed.h"
#include "presentation/utils/provider/registry_provider.h"
#include "presentation/utils/provider/watching_subscription.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/scene_configuration_route_args.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/styles/om_responsive.h"
#include "presentation/utils/styles/scene_icon_app_icon.h"

#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace ui {

namespace {

// Gets a holder from the registry found at the page; used by the lazy providers in the
// constructor.
template <typename Holder> std::shared_ptr<Holder> made(const QWidget& page)
{
    return RegistryProvider::of(page).get<Holder>();
}

// Copies the set into a list, because the grid needs access by index and a fixed order.
QList<domain::Group> sorted(const SceneDetailsPage::Groups& groups)
{
    QList<domain::Group> list(groups.begin(), groups.end());
    std::ranges::sort(list, domain::EntityOrder());
    return list;
}

} // namespace

// The selection and configuration holders are provided on the page itself and made when first
// asked for. The page does not read group or scene states here; that waits for the first show.
SceneDetailsPage::SceneDetailsPage(domain::LightScene scene, QWidget* parent)
    : QWidget(parent)
    , m_scene(std::move(scene))
{
    setObjectName(QStringLiteral("SceneDetailsRoute"));
    HolderProvider::provideLazily<app::SelectedGroupsCubit>(
        *this, [this] { return made<app::SelectedGroupsCubit>(*this); });
    HolderProvider::provideLazily<app::SceneConfigurationCubit>(
        *this, [this] { return made<app::SceneConfigurationCubit>(*this); });
    // Kept in a field because takeScenes() writes the new name into it after a rename.
    m_title = new OmAppBarTitle(m_scene.name().text(), QString());
    auto* settings = new OmAppBarActionButton(ContextExtensions::l10n(this).simple_text_constant_settings(),
        AppIcons::cog, [this] { foundation::fireAndForget(openMenu(), QStringLiteral("scene menu")); });
    settings->setObjectName(QStringLiteral("SceneDetailsSettingsButton"));
    OmAppBar::Options bar;
    bar.showBackButton = true;
    bar.titleWidget = m_title;
    bar.actions = { settings, new OmFilterButton(false, false) };
    auto* appBar = new OmAppBar(std::move(bar));
    appBar->setObjectName(QStringLiteral("SceneDetailsAppBar"));
    connect(appBar, &OmAppBar::backRequested, this, [this] {
        if (RouterView* router = RouterView::around(*this))
            router->pop();
    });
    OmPageContainer::Options options;
    options.scaffoldKey = QStringLiteral("SceneDetailsContainer");
    options.appBar = appBar;
    options.body = body();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Kept because openSheet() uses this container as the host of the action sheet.
    m_frame = new OmPageContainer(std::move(options));
    layout->addWidget(m_frame, 1);
}

QWidget* SceneDetailsPage::body()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new OmAssignEntitiesHeader(
        AssignedEntitiesType::groups,
        [this] { foundation::fireAndForget(toggleGroupSheet(), QStringLiteral("scene groups")); },
        !OmResponsive::isPhone(this)));
    column->addWidget(new VSpace(12));
    auto* content = new QWidget;
    m_scrollLayout = new QVBoxLayout(content);
    m_scrollLayout->setContentsMargins(0, 0, 0, 0);
    // The stretch stays last: render() inserts the content at index 0, so a short grid is held at
    // the top.
    m_scrollLayout->addStretch(1);
    auto* scroll = new OmPlainScrollArea(content);
    scroll->setObjectName(QStringLiteral("SceneDetailsScrollable"));
    column->addWidget(scroll, 1);
    return box;
}

void SceneDetailsPage::pageFocusGained()
{
    // Coming back, for instance from the configuration page opened for several groups, starts
    // without marked tiles and without the action sheet.
    if (m_selectionMode)
        endSelectionMode();
    // Lists whose read failed are read again when the user comes back to the page.
    readAgainIfFailed(HolderProvider::read<app::GetGroupsCubit>(*this), &app::GetGroupsCubit::getAllGroups,
        QStringLiteral("load groups"));
    readAgainIfFailed(HolderProvider::read<app::GetScenesCubit>(*this), &app::GetScenesCubit::getAllScenes,
        QStringLiteral("load scenes"));
}

void SceneDetailsPage::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Show events come again whenever the page is hidden and shown. Without the flag each one
    // would add another set of subscriptions and so another render per change.
    if (!m_watching) {
        m_watching = true;
        watch();
    }
}

void SceneDetailsPage::watch()
{
    // The holders' current states make one grid: a render for each would build every tile four times.
    const auto groups = HolderProvider::read<app::GetGroupsCubit>(*this);
    const auto scenes = HolderProvider::read<app::GetScenesCubit>(*this);
    takeGroups(groups->state());
    takeScenes(scenes->state());
    render();
    new detail::WatchingSubscription(*this, groups->stream().listen([this](const app::GetGroupsState& state) {
        takeGroups(state);
        render();
    }));
    new detail::WatchingSubscription(*this, scenes->stream().listen([this](const app::GetScenesState& state) {
        takeScenes(state);
        render();
    }));
    // Selection and filter have no copy in the fields: render() asks their holders afresh, so
    // their states can be ignored here.
    new detail::WatchingSubscription(*this, selection()->stream().listen([this](const auto&) { render(); }));
    new detail::WatchingSubscription(*this,
        HolderProvider::read<app::StructureFilterCubit>(*this)->stream().listen(
            [this](const auto&) { render(); }));
}

// Takes over what the page needs from a group state. The rows are replaced only by a state that
// has a list, so the tiles stay in place while a reload runs or after it failed.
void SceneDetailsPage::takeGroups(const app::GetGroupsState& state)
{
    const auto groups = HolderProvider::read<app::GetGroupsCubit>(*this);
    // Nobody has asked for the list yet, so the page starts the read itself.
    if (state.status == app::GetGroupsStatus::initial)
        foundation::fireAndForget(groups->getAllGroups(), QStringLiteral("load groups"));
    if (state.status == app::GetGroupsStatus::groupStatesAvailable)
        m_groupRows = state.groupStates;
    m_groupsFailed = state.status == app::GetGroupsStatus::error;
    // Asked from the holder after a read may have been started above, so that read can already
    // count.
    m_groupsLoading = groups->isLoading();
}

void SceneDetailsPage::takeScenes(const app::GetScenesState& state)
{
    const auto scenes = HolderProvider::read<app::GetScenesCubit>(*this);
    if (state.status == app::GetScenesStatus::initial)
        foundation::fireAndForget(scenes->getAllScenes(), QStringLiteral("load scenes"));
    // A state without this scene, such as one before the list is read, leaves the last known scene
    // in place.
    if (std::optional<domain::LightScene> scene = state.availableScene(m_scene.id()))
        m_scene = std::move(*scene);
    m_title->titleLabel()->setText(m_scene.name().text());
    m_scenesLoading = scenes->isLoading();
}

// Joins the scene's group ids with the rows read so far. Rows without a group are skipped and ids
// without a row are left out: ids 1, 2 and 3 with rows for 1 and 3 give two groups.
SceneDetailsPage::Groups SceneDetailsPage::sceneGroups() const
{
    const auto ids = m_scene.groupIds();
    Groups groups;
    for (const app::GroupState& row : m_groupRows) {
        if (row.group && ids.contains(row.group->id()))
            groups.insert(*row.group);
    }
    return groups;
}

void SceneDetailsPage::render()
{
    // Built while m_body still holds the old content, because groupGrid() tells the first grid
    // from a later one by m_body being null.
    QWidget* next = groupsOrMessage();
    if (m_body) {
        // Out of the layout at once: until it goes, the old content would be laid out and painted too.
        m_body->hide();
        // Deleted later, not at once: a tap on one of these tiles can lead here through toggle()
        // and the selection stream, and the tile must outlive its own handler.
        m_body->deleteLater();
    }
    m_body = next;
    m_scrollLayout->insertWidget(0, m_body);
}

// Chooses the content by the scene's groups and what the filter leaves of them. With 5 groups and
// 2 left it is a grid of 2; with 5 and none left it is the filter message. With no groups it is
// the invitation to add some, or a placeholder tile if the last group read failed.
QWidget* SceneDetailsPage::groupsOrMessage()
{
    // The old grid is about to be deleted, and not every branch makes a new one.
    m_grid = nullptr;
    const Groups own = sceneGroups();
    if (!m_groupsFailed && own.isEmpty())
        return noGroupsMessage();
    const Groups shown = HolderProvider::read<app::StructureFilterCubit>(*this)->filterGroups(own);
    if (!shown.isEmpty())
        return groupGrid(sorted(shown));
    // The filter gives every group back while it is off: an empty result of some groups means it is on.
    if (!own.isEmpty())
        return new NoFilteredGroupsInfoTile;
    const auto placeholder = domain::Group::createNewWithoutValidation(
        ContextExtensions::l10n(this).simple_text_constant_loading());
    return new OmGroupTile(placeholder, false, OmGroupTileLoadingState::notLoaded);
}

// Opens the side sheet without first filling the selection: this tile appears only when the scene
// has no known groups, so there is nothing to mark.
QWidget* SceneDetailsPage::noGroupsMessage()
{
    const auto& texts = ContextExtensions::l10n(this);
    auto* tile = new OmInfoTile(texts.scene_details_page_no_group_title(),
        texts.scene_details_page_no_scene_text(), AppIcons::groups);
    auto* well = new OmInkWell(
        tile, [this] { foundation::fireAndForget(openGroupSheet(), QStringLiteral("scene groups")); });
    well->setObjectName(QStringLiteral("NoGroupsMessageBox"));
    return well;
}

// Builds a tile per group on demand. The builder can run long after this method has returned, when
// a tile comes into view, so it captures copies of the list, scene, mode and loading state.
QWidget* SceneDetailsPage::groupGrid(const QList<domain::Group>& groups)
{
    const auto selected = selection();
    const bool selecting = m_selectionMode;
    // One running read is enough to show the tiles as not loaded, since a tile combines a group
    // with the scene's settings for it.
    const auto loading = m_groupsLoading || m_scenesLoading ? OmGroupTileLoadingState::notLoaded
                                                            : OmGroupTileLoadingState::loaded;
    const domain::LightScene scene = m_scene;
    const auto build = [this, groups, selected, selecting, loading, scene](int index) -> QWidget* {
        const domain::Group group = groups[index];
        // A tile is marked only in selection mode. Outside it the same holder serves the side
        // sheet, whose choices must not appear in the grid.
        return OmGroupTile::withSceneSettings(
            group, selecting && selected->isSelected(group.id()),
            QStringLiteral("GroupTileScenes_%1").arg(index), loading, [this, group] { toggle(group); },
            [this, group] { tapped(group); }, scene);
    };
    OmGridView::Options options;
    options.key = QStringLiteral("SceneDetailsGroupGrid");
    options.tileWidth = OmGridViewTileWidth::double_;
    options.padding = OmResponsive::collapsibleItemPadding().toMargins();
    // The tiles of the first grid come after the page's show, so that the turn that shows it and its first
    // paint do not wait for them; a later grid replaces tiles in sight and builds its own at once.
    options.buildWhenSeen = true;
    // True for the first render only; afterwards m_body holds the previous content, whether that
    // was a grid or a message.
    options.firstAfterShow = m_body == nullptr;
    m_grid = OmGridView::builder(
        this, build, static_cast<int>(groups.size()), OmResponsive::groupTileHeight(), options);
    m_grid->setMinimumWidth(static_cast<int>(OmResponsive::minDoubleColumnWidth()));
    const double width = OmResponsive::getScreenWidth(this);
    // Lets the grid grow to full columns and no further: a column maximum of 400 with two columns
    // in a row would give 800.
    m_grid->setMaximumWidth(
        static_cast<int>(OmResponsive::maxDoubleColumnWidth() * OmResponsive::doubleColumnsInARow(width)));
    return m_grid;
}

// In selection mode a tap marks or unmarks. Otherwise it configures this one group, unless a sheet
// is open.
void SceneDetailsPage::tapped(const domain::Group& group)
{
    if (m_selectionMode) {
        toggle(group);
        return;
    }
    if (!m_sheetOpen)
        configure(Groups { group });
}

// Inside selection mode this flips one group, and removing the last one ends the mode. Outside, it
// enters the mode with this group as the only selected one.
void SceneDetailsPage::toggle(const domain::Group& group)
{
    const auto selected = selection();
    if (m_selectionMode) {
        selected->toggleSelection(group);
        if (!selected->hasSelection())
            endSelectionMode();
        return;
    }
    openSheet();
    // With the side sheet open, openSheet() returns without making an action sheet. The mode must
    // not start then, as it would take over the selection being made there.
    if (!m_sheet)
        return;
    // Set before the selection changes, because the render that change causes reads the flag to
    // mark the tile.
    m_selectionMode = true;
    selected->select(Groups { group });
}

// Hands the chosen groups, the current scene and the page's own configuration holder to the route.
// Without a router around the page nothing happens.
void SceneDetailsPage::configure(const Groups& groups)
{
    if (RouterView* router = RouterView::around(*this)) {
        router->push(PageRouteInfo(routes::sceneConfiguration,
            std::make_shared<const SceneConfigurationRouteArgs>(groups, m_scene, configuration())));
    }
}

void SceneDetailsPage::openSheet()
{
    // The flag stands for both sheets, so the action sheet never opens over the side sheet.
    if (m_sheetOpen)
        return;
    m_sheetOpen = true;
    m_sheet = OmBottomSheet::showPersistent(
        new SceneDetailsActionsBottomSheet(
            [this] { configure(selection()->selection()); }, [this] { endSelectionMode(); }, this),
        m_frame);
}

void SceneDetailsPage::closeSheet()
{
    // Without an action sheet the flag stays as it is, since it may belong to the side sheet.
    if (!m_sheet)
        return;
    // The field is emptied before the sheet finishes, so a call back into this method during
    // finish() returns at the check above.
    std::exchange(m_sheet, nullptr)->finish(std::nullopt);
    m_sheetOpen = false;
}

// The mode ends before the selection is cleared, so a render caused by the clearing already draws
// plain tiles.
void SceneDetailsPage::endSelectionMode()
{
    m_selectionMode = false;
    selection()->clearSelection();
    closeSheet();
}

QCoro::Task<> SceneDetailsPage::toggleGroupSheet()
{
    // Marks the groups the scene has now, so the sheet starts from the present assignment and the
    // user edits that.
    selection()->setSelection(sceneGroups());
    return openGroupSheet();
}

// Acts as a switch: an open sheet is closed, otherwise the side sheet opens and its result is
// assigned to the scene once it closes.
QCoro::Task<> SceneDetailsPage::openGroupSheet()
{
    if (m_sheetOpen) {
        // Tells which sheet the flag stands for. When the side sheet is closed here, the earlier
        // call that opened it is still waiting below and handles the result.
        if (m_groupSheet)
            OmOverlayLayer::closeRouteHolding(m_groupSheet);
        else
            endSelectionMode();
        co_return;
    }
    QPointer self(this);
    m_sheetOpen = true;
    const auto selected = selection();
    auto* sheet = new GroupSelectionSideSheet(selected);
    m_groupSheet = sheet;
    // Passes the groups holder on to the widget the sheet is shown in. It captures nothing, so it
    // does not depend on the page.
    std::function<void(QWidget&, QWidget&)> provide = [](QWidget& from, QWidget& to) {
        HolderProvider::provideExisting(to, HolderProvider::read<app::GetGroupsCubit>(from));
    };
    auto opening = openSelectionSheet(this, sheet,
        ContextExtensions::l10n(this).simple_text_constant_select_deselect_groups(), {}, std::move(provide));
    co_await std::move(opening);
    if (!self)
        co_return;
    m_sheetOpen = false;
    // The page was left or covered while the sheet was open: the choice is dropped and the scene
    // stays unchanged.
    if (!isVisible()) {
        selected->clearSelection();
        co_return;
    }
    const auto assign = HolderProvider::read<app::AssignGroupsToSceneCubit>(*this);
    // Taken before the clearing; read afterwards, the choice would be empty and the scene would
    // lose its groups.
    const Groups chosen = selected->selection();
    selected->clearSelection();
    auto assigning = assign->setAssignedGroups(m_scene, chosen);
    co_await std::move(assigning);
    if (!self)
        co_return;
    // The failure arrives as a state, not as an exception, so its error is wrapped in one for the
    // message.
    if (const auto* failure = assign->state().as<app::AssignGroupsToSceneState::Failure>())
        FailureContent::showSnackBar(
            this, std::make_exception_ptr(domain::DomainErrorException(failure->error)));
}

// Builds the four entries from one helper, which takes the action as a member pointer. Each action
// is a coroutine of its own that runs on after the menu has closed.
QCoro::Task<> SceneDetailsPage::openMenu()
{
    const auto& texts = ContextExtensions::l10n(this);
    const auto entry
        = [this](QString key, QString label, AppIcons icon, QCoro::Task<> (SceneDetailsPage::*action)()) {
              OmContextMenuEntryInformation information;
              information.key = std::move(key);
              information.label = std::move(label);
              information.icon = icon;
              information.onTap = [this, action] {
                  // The menu is popped before the action starts, so this pop cannot hit a dialog
                  // the action opens.
                  OmOverlayLayer::pop(this);
                  foundation::fireAndForget((this->*action)(), QStringLiteral("scene menu entry"));
              };
              return information;
          };
    OmContextMenuList list;
    list.title = texts.simple_text_constant_settings();
    list.entries = {
        entry(QStringLiteral("RenameSceneButton"), texts.simple_text_constant_rename(), AppIcons::pencilWrite,
            &SceneDetailsPage::rename),
        entry(QStringLiteral("ChangeIconSceneButton"), texts.scene_detail_change_symbol(),
            AppIcons::sceneDefault, &SceneDetailsPage::changeIcon),
        entry(QStringLiteral("OmDialogConfirm"), texts.simple_text_constant_delete(), AppIcons::deleteBin,
            &SceneDetailsPage::deleteScene),
        entry(QStringLiteral("ApplySceneButton"), texts.simple_text_constant_apply(), AppIcons::scenePlay,
            &SceneDetailsPage::apply),
    };
    auto menu = OmContextMenu::right(this, { list });
    co_await std::move(menu);
}

// The builder holds its own copies of scene and holder. Nothing after the wait touches the page,
// so no guard is needed; the new name reaches the title through takeScenes() once the scene list
// carries it.
QCoro::Task<> SceneDetailsPage::rename()
{
    const auto management = HolderProvider::read<app::SceneManagementCubit>(*this);
    const domain::LightScene scene = m_scene;
    std::function<QWidget*()> build
        = [scene, management] { return new RenameSceneDialog(scene, management); };
    OmDialogOptions options;
    options.logLabel = QStringLiteral("rename scene");
    auto dialog = showOmDialog<bool>(this, std::move(build), std::move(options));
    co_await std::move(dialog);
}

QCoro::Task<> SceneDetailsPage::changeIcon()
{
    QPointer self(this);
    std::function<QWidget*()> build
        = [] { return new SelectSceneIconDialog(SceneIconDropdown::sceneIcons()); };
    OmDialogOptions options;
    options.logLabel = QStringLiteral("scene icon");
    auto dialog = showOmDialog<int>(this, std::move(build), std::move(options));
    const std::optional<int> chosen = co_await std::move(dialog);
    // An empty result means the dialog closed without a choice.
    if (!self || !chosen)
        co_return;
    const auto management = HolderProvider::read<app::SceneManagementCubit>(*this);
    // The dialog's result is the number of an AppIcons value, turned back here into the scene's
    // icon. m_scene is read only now, so a change that arrived while the dialog was open is
    // included.
    auto changing
        = management->changeSceneIcon(m_scene, SceneIconAppIcon::fromAppIcon(static_cast<AppIcons>(*chosen)));
    co_await std::move(changing);
    if (!self)
        co_return;
    if (const std::exception_ptr failure = updateFailureOf(management->state()))
        FailureContent::showSnackBar(this, failure);
}

QCoro::Task<> SceneDetailsPage::deleteScene()
{
    QPointer self(this);
    const auto management = HolderProvider::read<app::SceneManagementCubit>(*this);
    auto asking = showDeleteSceneDialog(this, { m_scene });
    const std::optional<bool> answer = co_await std::move(asking);
    // A failed deletion keeps the page: the scene is still there.
    if (!self || !answer || updateFailureOf(management->state()))
        co_return;
    // An action sheet left from the selection mode is closed before the page goes.
    closeSheet();
    if (RouterView* router = RouterView::around(*this))
        router->pop();
}

// Triggers this scene alone and reports the outcome from the holder's state, provided the page
// still exists.
QCoro::Task<> SceneDetailsPage::apply()
{
    QPointer self(this);
    const auto management = HolderProvider::read<app::SceneManagementCubit>(*this);
    auto triggering = management->triggerScenes({ m_scene });
    co_await std::move(triggering);
    if (self)
        showTriggerOutcome(this, management->state());
}

// Returns a shared pointer, so a coroutine that keeps it in a local can use the holder after a
// wait.
std::shared_ptr<app::SelectedGroupsCubit> SceneDetailsPage::selection() const
{
    return HolderProvider::read<app::SelectedGroupsCubit>(*this);
}

// Gives the page's own configuration holder, which configure() passes on to the configuration
// route.
std::shared_ptr<app::SceneConfigurationCubit> SceneDetailsPage::configuration() const
{
    return HolderProvider::read<app::SceneConfigurationCubit>(*this);
}

} // namespace ui
