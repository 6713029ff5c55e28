/*
 * Drives the details page of a scene, from the tap on its tile in the grid to the effects on the
 * test controller. Groups are assigned in a side sheet or selected for a shared configuration, and
 * the menu renames the scene, changes its icon, applies it or deletes it. openDetails() and
 * chooseFromMenu() return only after the page is filled or the menu has closed, so that the next
 * lookup does not meet a leftover widget. Results are checked in the widgets, in the list of
 * requests since a mark and in the stored resources.
 */
#include "scenes_screen_fixture.h"
#include "tile_count.h"

#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "application/light_management/scene_management/scene_management_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "presentation/scenes/configuration/scene_configuration_page.h"
#include "presentation/scenes/rename_scene_dialog.h"
#include "presentation/scenes/scene_details_page.h"
#include "presentation/scenes/scene_tile.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_context_menu.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/om_widgets/tiles/om_group_tile.h"
#include "presentation/utils/om_widgets/tiles/om_select_output_tile.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

using Json = test::ResourceStore::Json;

// Shared steps for the details page. Scenes and groups are addressed by their place on the screen,
// so the sort order decides which index a test needs.
class SceneDetailsTest : public test::ScenesScreenFixture
{
protected:
    ui::SceneDetailsPage* page() const
    {
        return find<ui::SceneDetailsPage>(QStringLiteral("SceneDetailsRoute"));
    }
    // Opens the details of the scene shown at that place of the grid (Cleaning, Evening, Morning).
    void openDetails(int index)
    {
        tap(find(QStringLiteral("SceneTile_%1").arg(index)));
        ASSERT_TRUE(waitUntil([this] { return page() != nullptr; }));
        // Either sign means that the content has arrived. A scene without groups never gets a
        // first tile, so waiting for the tile alone would run into the time limit.
        ASSERT_TRUE(waitUntil([this] {
            return find(QStringLiteral("GroupTileScenes_0")) != nullptr
                || find(QStringLiteral("NoGroupsMessageBox")) != nullptr;
        }));
    }
    ui::OmGroupTile* groupTile(int index) const
    {
        // Null when the scene shows fewer groups; tests use that to check how many there are.
        return find<ui::OmGroupTile>(QStringLiteral("GroupTileScenes_%1").arg(index));
    }
    void chooseFromMenu(const QString& key)
    {
        tap(find(QStringLiteral("SceneDetailsSettingsButton"))->findChild<QAbstractButton*>());
        ASSERT_TRUE(waitUntil([this, key] { return find(key) != nullptr; }));
        // Guarded because closing the menu may destroy the entry. The pointer then turns null, and
        // the wait below accepts that as well as an entry that is merely hidden.
        const QPointer<ui::OmContextMenuEntry> entry = find<ui::OmContextMenuEntry>(key);
        entry->tap();
        // The delete entry shares its key with the confirmation's button.
        ASSERT_TRUE(waitUntil([entry] { return !entry || !entry->isVisible(); }));
    }
    void tapSheetRow(int index)
    {
        auto* row = find<ui::OmSelectOutputTile>(QStringLiteral("SelectedOutputTile_%1").arg(index));
        ASSERT_TRUE(row) << index;
        // The click lands on the title inside the row, so it also shows that the text does not
        // keep the click from the row.
        QTest::mouseClick(row->findChild<QWidget*>(QStringLiteral("AssignTileTitleText")), Qt::LeftButton);
    }
    QStringList sceneIdsOfGroup(const QString& group) const
    {
        QStringList ids;
        // Reads the assignment from the group's side: each group's resource lists the scenes it
        // takes part in.
        const auto stored
            = controller->resources().get(QStringLiteral("rest/devices/lights/groups/") + group);
        for (const auto& entry : (*stored)["scenes"])
            ids.append(QString::fromStdString(entry["id"].get<std::string>()));
        return ids;
    }
};

// Checks the assignment on the page and on the controller, including the group that was not
// chosen.
TEST_F(SceneDetailsTest, aSceneWithoutGroupsGetsTheTwoGroupsChosenInTheSideSheet)
{
    openScenesTab();
    const auto management = session<app::SceneManagementCubit>();
    // The creation runs on its own. The fourth tile, index 3, tells that the new scene has arrived
    // in the grid.
    foundation::fireAndForget(management->createScene(QStringLiteral("Empty"), app::SceneIcon()));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SceneTile_3")) != nullptr; }));
    // Cleaning, Empty, Evening, Morning.
    openDetails(1);
    ASSERT_NE(find(QStringLiteral("NoGroupsMessageBox")), nullptr);
    shoot(QStringLiteral("scene_details_no_groups"));
    tap(find(QStringLiteral("NoGroupsMessageBox")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SelectedOutputTile_1")) != nullptr; }));
    EXPECT_TRUE(page()->isSheetOpen());
    // Rows 0 and 2 are Corridor and Office; row 1, the meeting room, is left out on purpose for
    // the checks below.
    tapSheetRow(0);
    tapSheetRow(2);
    settle();
    // Escape closes the sheet, and the two chosen groups then appear as tiles on the page.
    QTest::keyClick(find(QStringLiteral("GroupSelectionSideSheet")), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([this] { return groupTile(1) != nullptr; }));
    EXPECT_FALSE(page()->isSheetOpen());
    EXPECT_EQ(groupTile(0)->group().name().text(), QStringLiteral("Corridor"));
    EXPECT_EQ(groupTile(1)->group().name().text(), QStringLiteral("Office"));
    EXPECT_EQ(groupTile(2), nullptr);
    const QString id = page()->scene().id();
    // The ids do not follow the order on the screen: g1 is Office, g2 the meeting room and g3
    // Corridor.
    EXPECT_TRUE(sceneIdsOfGroup(QStringLiteral("g1")).contains(id));
    EXPECT_TRUE(sceneIdsOfGroup(QStringLiteral("g3")).contains(id));
    EXPECT_FALSE(sceneIdsOfGroup(QStringLiteral("g2")).contains(id));
}

TEST_F(SceneDetailsTest, configuringTwoSelectedGroupsTitlesThemAlphabetically)
{
    openScenesTab();
    openDetails(2);
    ASSERT_TRUE(waitUntil([this] {
        return groupTile(2) != nullptr && groupTile(2)->loadingState() == ui::OmGroupTileLoadingState::loaded;
    }));
    shoot(QStringLiteral("scene_details"));
    // The long press starts the selection with Office, and the plain tap then adds the meeting
    // room. Chosen in this order, the title "Meeting room, Office" can only come from sorting.
    longPress(groupTile(2));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SceneDetailsConfigureButton")) != nullptr; }));
    EXPECT_TRUE(page()->isSelectionMode());
    tap(groupTile(1));
    settle();
    tap(find(QStringLiteral("SceneDetailsConfigureButton")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SceneConfigurationRoute")) != nullptr; }));
    EXPECT_EQ(
        find<ui::OmLabel>(QStringLiteral("OmAppBarTitle"))->text(), QStringLiteral("Meeting room, Office"));
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("OmAppBarSubTitle"))->text(), QStringLiteral("Morning"));
}

// The groups, the scenes, the selection and the filter are taken together at the first show: one tile per
// group of the scene, not a grid for each of the four holders. The tiles come after the show, not in the
// turn of the tap that opened the page.
TEST_F(SceneDetailsTest, theFirstShowOfLoadedListsBuildsEachGroupTileOnceAfterTheShow)
{
    openScenesTab();
    // Both lists have to be complete before the count starts, since data arriving later could
    // cause tiles to be built again.
    ASSERT_TRUE(waitUntil([this] {
        return !session<app::GetScenesCubit>()->isLoading()
            && session<app::GetGroupsCubit>()->state().status == app::GetGroupsStatus::groupStatesAvailable;
    }));
    settle();
    // Counts from here on, so tiles made earlier play no part.
    const test::TileCount<ui::OmGroupTile> tiles;

    // openDetails() would wait for the tiles and so hide the turn in which they are made.
    tap(find(QStringLiteral("SceneTile_2")));
    // What the tap left queued: the page's show and layouts, not yet what they ask for.
    QCoreApplication::sendPostedEvents();
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(tiles.built, 0) << "built in the turn that showed the page";
    ASSERT_TRUE(waitUntil([this] { return groupTile(2) != nullptr; }));
    // Gives a second build of the grid the time to happen before the count is taken.
    settle();

    // One tile for each of Morning's three groups; a grid built twice would give 6.
    EXPECT_EQ(tiles.built, 3);
}

// The three actions run on the same scene in a row, so the later steps see the new name. Each
// takes a fresh mark to keep its requests apart from the earlier ones.
TEST_F(SceneDetailsTest, theMenuRenamesChangesTheIconAndAppliesTheScene)
{
    openScenesTab();
    openDetails(2);
    chooseFromMenu(QStringLiteral("RenameSceneButton"));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SaveSceneNameButton")) != nullptr; }));
    auto* field = find<ui::OmTextInputField>(QStringLiteral("RenameSceneNameTextField"));
    EXPECT_EQ(field->text(), QStringLiteral("Morning"));
    // The whole name is selected when the dialog opens, so typing replaces it: the result is
    // "Dawn" and not "MorningDawn".
    EXPECT_EQ(field->lineEdit()->selectedText(), QStringLiteral("Morning"));
    QTest::keyClicks(field->lineEdit(), QStringLiteral("Dawn"));
    qsizetype mark = requestMark();
    tap(find(QStringLiteral("SaveSceneNameButton")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SaveSceneNameButton")) == nullptr; }));
    EXPECT_EQ(sceneWritesSince(mark), QStringList({ QStringLiteral("PUT rest/devices/scenes/sc1") }));
    EXPECT_EQ(lastBody(mark, "PUT", QStringLiteral("rest/devices/scenes/sc1"))[QStringLiteral("name")],
        QStringLiteral("Dawn"));
    EXPECT_TRUE(waitUntil([this] {
        return find<ui::OmLabel>(QStringLiteral("OmAppBarTitle"))->text() == QStringLiteral("Dawn");
    }));

    chooseFromMenu(QStringLiteral("ChangeIconSceneButton"));
    ASSERT_TRUE(waitUntil(
        [this] { return find(QStringLiteral("SelectSceneIconDialogIconButton_sceneIconLux")) != nullptr; }));
    mark = requestMark();
    tap(find(QStringLiteral("SelectSceneIconDialogIconButton_sceneIconLux")));
    ASSERT_TRUE(waitUntil([this, mark] { return !sceneWritesSince(mark).isEmpty(); }));
    EXPECT_EQ(sceneWritesSince(mark), QStringList({ QStringLiteral("POST rest/devices/scenes/sc1") }));
    // The tags hold exactly the one icon afterwards, so the new icon replaces the old one and is
    // not added to it.
    EXPECT_EQ(controller->resources().get(QStringLiteral("rest/devices/scenes/sc1")).value()["tags"],
        test::ResourceStore::Json::array({ "icon=lux" }));

    // Lets the traffic of the icon change end before the next mark, because the check after it
    // accepts exactly one write of whatever kind.
    settle(300);
    mark = requestMark();
    snackBarsTakenIn();
    chooseFromMenu(QStringLiteral("ApplySceneButton"));
    ASSERT_TRUE(waitUntil([this, mark] { return !writesSince(mark).isEmpty(); }));
    EXPECT_EQ(writesSince(mark),
        QStringList({ QStringLiteral("POST rest/devices/scenes/scenecallers/appcaller?sceneId=sc1") }));
    // Once the call went through, the user is told.
    const QString applied = QStringLiteral("Scene applied: ") + page()->scene().name().text();
    EXPECT_TRUE(waitUntil([this, applied] { return snackBarsTakenIn().contains(applied); }));
}

TEST_F(SceneDetailsTest, aFailedDeletionKeepsThePageAndShowsWhyAConfirmedOneLeavesIt)
{
    openScenesTab();
    openDetails(0);
    // Only the first DELETE of Cleaning fails, so the second attempt below goes through without
    // further setup.
    controller->failFirst("DELETE", QStringLiteral("rest/devices/scenes/sc3"), 500);
    chooseFromMenu(QStringLiteral("OmDialogConfirm"));
    // The menu entry and the dialog's confirm button share a key, so the cancel button is what
    // shows that the dialog is open.
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmDialogCancel")) != nullptr; }));
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("OmDialogTitle"))->text(), QStringLiteral("Delete scene"));
    tap(find(QStringLiteral("OmDialogConfirm")));
    ASSERT_TRUE(waitUntil([this] { return !snackBarText(QStringLiteral("OmSnackBarTitle")).isEmpty(); }));
    settle();
    // The failure has been reported and the page had time to close, yet it has to be there still,
    // as the scene was not deleted.
    EXPECT_NE(page(), nullptr);

    chooseFromMenu(QStringLiteral("OmDialogConfirm"));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmDialogCancel")) != nullptr; }));
    tap(find(QStringLiteral("OmDialogConfirm")));
    // The page goes only after the successful deletion, and the scene's resource has to be gone
    // with it.
    ASSERT_TRUE(waitUntil([this] { return page() == nullptr; }));
    EXPECT_FALSE(controller->resources().get(QStringLiteral("rest/devices/scenes/sc3")).has_value());
}

} // namespace
