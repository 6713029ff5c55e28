/*
 * Drives the group and scene selection sheets as a user would and checks their rows, their
 * information tiles and the resulting selection. The fixture provides the group and scene cubits
 * on the inputs page, from which the sheets are opened. Loading is a separate step, so a test
 * decides whether a sheet opens before or after the data arrives. Chosen items end up in two
 * selection cubits owned by the fixture, which the tests query after tapping rows. The remaining
 * tests cover the scene conflict rule without a sheet and the information tiles that lead to
 * creating groups and scenes.
 */
#include "session_kit_fixture.h"

#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/group_management/group_management_cubit.h"
#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "application/light_management/scene_management/scene_management_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "presentation/inputs/input_overview_variables.h"
#include "presentation/utils/om_widgets/info_tiles/no_filtered_groups_info_tile.h"
#include "presentation/utils/om_widgets/info_tiles/no_filtered_scenes_info_tile.h"
#include "presentation/utils/om_widgets/info_tiles/no_groups_info_tile.h"
#include "presentation/utils/om_widgets/info_tiles/no_scenes_info_tile.h"
#include "presentation/utils/om_widgets/om_info_tile.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/selection_sheets/group_selection_side_sheet.h"
#include "presentation/utils/om_widgets/selection_sheets/scene_selection_side_sheet.h"
#include "presentation/utils/om_widgets/structure_filter/structure_filter_expansion_tile.h"
#include "presentation/utils/om_widgets/structure_filter/structure_selection_tree.h"
#include "presentation/utils/om_widgets/tiles/om_select_output_tile.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/router_view.h"
#include "presentation/utils/routes/tabs_router_view.h"

#include "support/run_task.h"

#include <QLineEdit>
#include <QTest>

namespace test::light_management {
namespace {

using ui::GroupSelectionSideSheet;
using ui::SceneSelectionSideSheet;

class SelectionSheets : public SessionKitFixture
{
protected:
    void SetUp() override
    {
        SessionKitFixture::SetUp();
        // A fatal failure in the base set-up does not stop this function by itself, so it returns
        // before using a session that may be incomplete.
        if (HasFatalFailure())
            return;
        provideSession();
        groups = get<app::GetGroupsCubit>();
        scenes = get<app::GetScenesCubit>();
        ui::HolderProvider::provideExisting(*inputsPage(), groups);
        ui::HolderProvider::provideExisting(*inputsPage(), scenes);
    }
    // The cubits are closed here and not in the tests, so this also happens after a failed ASSERT.
    // They are null if SetUp() returned early.
    ~SelectionSheets() override
    {
        if (groups)
            groups->close();
        if (scenes)
            scenes->close();
    }

    QWidget* sheet() const
    {
        auto* layer = ui::OmOverlayLayer::of(window.get());
        return layer->topRoute() ? layer->topRoute()->panel() : nullptr;
    }

    // Leaving out the argument and passing an empty list mean different things: std::nullopt sets
    // no restriction, while an empty list offers nothing. The opening task is not awaited, because
    // the test has to go on working with the open sheet.
    void openGroups(std::optional<GroupSelectionSideSheet::Groups> shown = std::nullopt)
    {
        foundation::fireAndForget(
            GroupSelectionSideSheet::open(inputsPage(), selectedGroups, std::move(shown)));
        QTest::qWait(400);
    }
    void openScenes()
    {
        foundation::fireAndForget(SceneSelectionSideSheet::open(inputsPage(), selectedScenes));
        QTest::qWait(400);
    }
    // Runs the load to its end and settles the layout, so rows can be read straight afterwards.
    // The ASSERT leaves only this helper, not the calling test.
    void loadGroups()
    {
        ASSERT_FALSE(runTask(groups->getAllGroups()).threw());
        settleLayout();
    }
    void loadScenes()
    {
        ASSERT_FALSE(runTask(scenes->getAllScenes()).threw());
        settleLayout();
    }

    // The titles of the shown rows, top first.
    QStringList rowTitles(const char* grid) const
    {
        QStringList titles;
        auto* shown = find(QString::fromLatin1(grid), sheet());
        // Reads the tiles by running number, SelectedOutputTile_0, _1 and so on, and stops at the
        // first one missing. A grid that does not exist gives an empty list, which lets tests poll
        // this while the sheet changes.
        for (int i = 0; shown; ++i) {
            auto* tile = find<ui::OmSelectOutputTile>(QStringLiteral("SelectedOutputTile_%1").arg(i), shown);
            if (!tile)
                break;
            titles << find<ui::OmLabel>(QStringLiteral("AssignTileTitleText"), tile)->text();
        }
        return titles;
    }
    // The index is the position in the displayed order, as returned by rowTitles(), and not the
    // order in which groups or scenes are stored.
    void tapRow(int index)
    {
        auto* tile
            = find<ui::OmSelectOutputTile>(QStringLiteral("SelectedOutputTile_%1").arg(index), sheet());
        ASSERT_NE(tile, nullptr) << index;
        tap(find(QStringLiteral("AssignTileTitleText"), tile));
        settle();
    }
    QString infoTitle() const
    {
        auto* tile = sheet() ? sheet()->findChild<ui::OmInfoTile*>() : nullptr;
        // A hidden tile counts as no tile, so an empty title stands for all cases in which the
        // user sees no explanation.
        return tile && tile->isVisible() ? tile->titleLabel()->text() : QString();
    }

    std::shared_ptr<app::GetGroupsCubit> groups;
    std::shared_ptr<app::GetScenesCubit> scenes;
    // Created with the fixture and independent of any sheet, so a test can check the selection
    // after a sheet has closed.
    std::shared_ptr<app::SelectedGroupsCubit> selectedGroups = std::make_shared<app::SelectedGroupsCubit>();
    std::shared_ptr<app::SelectedScenesCubit> selectedScenes = std::make_shared<app::SelectedScenesCubit>();
};

TEST_F(SelectionSheets, GroupSheetIsEmptyWhileGroupsLoad)
{
    filter->resetFilter();
    openGroups();
    ASSERT_NE(sheet(), nullptr);
    // While loading, the sheet may show neither a grid nor an explanation; claiming that no groups
    // exist would be premature. After loading, the same open sheet has to fill with 4 rows without
    // being reopened.
    EXPECT_EQ(infoTitle(), QString());
    EXPECT_EQ(find(QStringLiteral("GroupChangeGrid"), sheet()), nullptr);
    loadGroups();
    EXPECT_EQ(rowTitles("GroupChangeGrid").size(), 4);
}

TEST_F(SelectionSheets, GroupRowsByNameTiesById)
{
    filter->resetFilter();
    auto management = get<app::GroupManagementCubit>();
    // Gives g4 the same name as g1 to force a tie. The rename comes before the groups are loaded,
    // so the sheet already sees both names.
    ASSERT_FALSE(runTask(management->renameGroup(group("g4"), QStringLiteral("Office"))).threw());
    management->close();
    loadGroups();
    openGroups();
    EXPECT_EQ(rowTitles("GroupChangeGrid"),
        (QStringList { QStringLiteral("Corridor"), QStringLiteral("Meeting room"), QStringLiteral("Office"),
            QStringLiteral("Office") }));
    // Rows 2 and 3 are both called "Office", so the titles cannot prove their order. Tapping row 3
    // and finding g4 selected shows that g1 stands before it.
    tapRow(3);
    EXPECT_TRUE(selectedGroups->isSelected(QStringLiteral("g4"))) << "the second Office is g4";
    EXPECT_FALSE(selectedGroups->isSelected(QStringLiteral("g1")));
}

TEST_F(SelectionSheets, GroupSheetFollowsTheFilterChosenInItsHeader)
{
    filter->resetFilter();
    loadGroups();
    openGroups();
    ASSERT_EQ(rowTitles("GroupChangeGrid").size(), 4);
    auto* expansion
        = find<ui::StructureFilterExpansionTile>(QStringLiteral("StructureFilterExpansionTile"), sheet());
    ASSERT_NE(expansion, nullptr);
    // The tree with the room r2 sits inside the collapsible tile, so the tile is expanded and laid
    // out before the room is tapped.
    expansion->setExpanded(true);
    settleLayout();
    tap(find(ui::StructureSelectionTree::rowKey(QStringLiteral("r2")), expansion));
    // The meeting room holds the corridor's light and a sensor of the office.
    ASSERT_TRUE(waitUntil([this] {
        return rowTitles("GroupChangeGrid")
            == QStringList { QStringLiteral("Corridor"), QStringLiteral("Office") };
    })) << rowTitles("GroupChangeGrid").join(u',');
}

TEST_F(SelectionSheets, NothingOfferedExplainsWhyAndCreateLeadsToTheGroupsTab)
{
    loadGroups();
    // The groups are loaded but none is offered, which has to give a different explanation from a
    // list emptied by the filter.
    openGroups(GroupSelectionSideSheet::Groups {});
    EXPECT_EQ(infoTitle(), QStringLiteral("No suitable luminaire group available"));
    auto* tabs = root->topPage()->findChild<ui::TabsRouterView*>();
    // Starts from tab 0 so that arriving at tab 3 can only come from the button.
    tabs->setActiveIndex(0);
    tap(find(QStringLiteral("GroupSelectionNoSuitableGroupsCreateButton"), sheet()));
    // The sheet goes with the overlay's closing transition; a fixed wait would race it.
    waitUntil([this] { return sheet() == nullptr; });
    // Besides switching the tab, the button leaves a request in the shared overview variables, so
    // both effects are checked.
    EXPECT_TRUE(registry.get<ui::InputOverviewVariables>()->jumpToFirstTab);
    EXPECT_EQ(tabs->activeIndex(), 3);
    EXPECT_EQ(sheet(), nullptr);
}

TEST_F(SelectionSheets, AFilterExcludingEveryOfferedGroupShowsTheFilteredTile)
{
    // One group is offered here but the filter on r3 excludes it, so the sheet has to blame the
    // filter and not the offer.
    ASSERT_FALSE(runTask(filter->selectStructure(QStringLiteral("r3"))).threw());
    loadGroups();
    openGroups(GroupSelectionSideSheet::Groups { group("g1") });
    EXPECT_EQ(infoTitle(), QStringLiteral("No groups for selected filters"));
}

TEST_F(SelectionSheets, ScenesThatSetACommonGroupAreNeverSelectedTogether)
{
    filter->resetFilter();
    loadScenes();
    openScenes();
    ASSERT_EQ(rowTitles("SceneChangeGrid"),
        (QStringList { QStringLiteral("Cleaning"), QStringLiteral("Evening"), QStringLiteral("Morning") }));
    tapRow(0);
    EXPECT_TRUE(selectedScenes->isSelected(QStringLiteral("sc3")));
    // With Cleaning selected, tapping Morning opens a dialog instead of changing the selection,
    // because both scenes set the corridor.
    tapRow(2);
    QTest::qWait(300);
    auto* dialog = find(QStringLiteral("OmDialog"), ui::OmOverlayLayer::of(window.get()));
    ASSERT_NE(dialog, nullptr) << "Morning also sets the corridor";
    EXPECT_FALSE(selectedScenes->isSelected(QStringLiteral("sc1")));
    tap(find(QStringLiteral("SceneConflictOkButton"), dialog));
    // The dialog is polled until it is gone, because the next taps are meant for the rows beneath
    // it.
    waitUntil(
        [this] { return find(QStringLiteral("OmDialog"), ui::OmOverlayLayer::of(window.get())) == nullptr; });
    EXPECT_EQ(find(QStringLiteral("OmDialog"), ui::OmOverlayLayer::of(window.get())), nullptr);
    // This second tap deselects Cleaning. The conflict is then gone, so the tap on Morning is
    // accepted without a dialog.
    tapRow(0);
    tapRow(2);
    EXPECT_FALSE(selectedScenes->isSelected(QStringLiteral("sc3")));
    EXPECT_TRUE(selectedScenes->isSelected(QStringLiteral("sc1")));
}

TEST_F(SelectionSheets, ConflictRuleOverScenesOfOverlappingGroups)
{
    const domain::LightScene morning = scene("sc1");
    // Builds a scene that switches on exactly the given groups and uses its id as its name too.
    // Only the set of groups matters for the conflict rule.
    const auto setting = [&morning](const char* id, std::initializer_list<const char*> groupIds) {
        domain::LightScene::Scenarios scenarios;
        for (const char* groupId : groupIds)
            scenarios.insert(QString::fromLatin1(groupId), { domain::OnOffFunction { true } });
        return domain::LightScene(morning.iconTag(), QString::fromLatin1(id),
            domain::Name::withoutValidation(QString::fromLatin1(id)), scenarios);
    };
    const domain::LightScene a = setting("A", { "g1", "g2" });
    const domain::LightScene b = setting("B", { "g2", "g3" });
    // The steps share one selection and depend on their order. A and B both set g2, so B is
    // refused while A is held. Toggling A again removes it, after which B is accepted and A is
    // refused in turn. Removing a held scene counts as accepted, so the last step returns true and
    // leaves the selection empty.
    const struct
    {
        const domain::LightScene& scene;
        bool accepted;
        QStringList selected;
    } steps[] {
        { a, true, { QStringLiteral("A") } },
        { b, false, { QStringLiteral("A") } },
        { a, true, {} },
        { b, true, { QStringLiteral("B") } },
        { a, false, { QStringLiteral("B") } },
        { b, true, {} },
    };
    app::SelectedScenesCubit selection;
    for (const auto& step : steps) {
        EXPECT_EQ(SceneSelectionSideSheet::toggleWithoutConflict(selection, step.scene), step.accepted)
            << step.scene.id();
        QStringList ids;
        for (const domain::LightScene& held : selection.selection())
            ids << held.id();
        EXPECT_EQ(ids, step.selected);
    }
}

TEST_F(SelectionSheets, InformationTilesLeadToWhereGroupsAndScenesAreCreated)
{
    auto management = get<app::GroupManagementCubit>();
    ui::HolderProvider::provideExisting(*inputsPage(), management);
    // Setting a parent hides a widget in Qt, so show() is needed before the tile can be tapped.
    // The parent also takes ownership, which is why the tiles created below are not deleted by
    // hand.
    const auto placed = [this](ui::OmInfoTile* tile) {
        tile->setParent(inputsPage());
        tile->resize(600, 300);
        tile->show();
        settleLayout();
        return tile;
    };
    // The constructor flag decides whether the create button exists: true gives a button that
    // opens the dialog, false is checked below to leave it out.
    auto* groupsTile = placed(new ui::NoGroupsInfoTile(true));
    EXPECT_TRUE(groupsTile->showsIcon());
    tap(find(QStringLiteral("GroupOverviewCreateGroupButton"), groupsTile));
    QTest::qWait(300);
    ASSERT_NE(sheet(), nullptr) << "the create-group dialog";
    EXPECT_NE(sheet()->findChild<QLineEdit*>(), nullptr) << "asking for the name";
    ui::OmOverlayLayer::pop(sheet());
    QTest::qWait(300);
    EXPECT_EQ(find(QStringLiteral("GroupOverviewCreateGroupButton"), placed(new ui::NoGroupsInfoTile(false))),
        nullptr);
    // The tiles for filtered lists are expected without an icon, unlike the groups tile above.
    for (ui::OmInfoTile* filtered :
        { placed(new ui::NoFilteredGroupsInfoTile), placed(new ui::NoFilteredScenesInfoTile) })
        EXPECT_FALSE(filtered->showsIcon());
    auto sceneManagement = get<app::SceneManagementCubit>();
    ui::HolderProvider::provideExisting(*inputsPage(), sceneManagement);
    auto* scenesTile = placed(new ui::NoScenesInfoTile(true));
    EXPECT_EQ(scenesTile->objectName(), QStringLiteral("NoScenesTile"));
    tap(find(QStringLiteral("NoScenesTileAddButton"), scenesTile));
    QTest::qWait(300);
    ASSERT_NE(sheet(), nullptr) << "the create-scene dialog";
    EXPECT_NE(sheet()->findChild<QWidget*>(QStringLiteral("CreateSceneNameTextField")), nullptr)
        << "asking for the name";
    ui::OmOverlayLayer::pop(sheet());
    QTest::qWait(300);
    // These two cubits were fetched in this test and are not covered by the fixture's destructor,
    // so they are closed here.
    management->close();
    sceneManagement->close();
}

class SelectionSheetsWithoutGroups : public SelectionSheets
{
protected:
    // The flag has to be set in the constructor, since the base SetUp() runs later and prepares
    // the installation from it.
    SelectionSheetsWithoutGroups() { withGroupsAndScenes = false; }
};

TEST_F(SelectionSheetsWithoutGroups, ExplainThatNothingExistsYet)
{
    // Both loads are needed even though they bring back nothing: a sheet whose groups are still
    // loading shows no information tile.
    loadGroups();
    loadScenes();
    openGroups();
    EXPECT_EQ(infoTitle(), QStringLiteral("No luminaire group available"));
    EXPECT_NE(find(QStringLiteral("GroupSelectionSideSheetCreateGroupButton"), sheet()), nullptr);
    ui::OmOverlayLayer::pop(sheet());
    QTest::qWait(400);
    openScenes();
    // The scene state is added to the message, so a failure shows whether loading or the display
    // went wrong.
    EXPECT_EQ(infoTitle(), QStringLiteral("No scene available")) << scenes->state().toString();
}

} // namespace
} // namespace test::light_management
