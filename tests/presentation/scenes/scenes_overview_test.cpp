/*
 * Drives the scenes tab with clicks, long presses and typed keys against a simulated controller
 * and compares what the widgets show with the requests it recorded. A typical test opens the tab,
 * takes a request mark just before the action, waits for a visible result and reads the writes
 * after the mark. Tiles are looked up by object name at every use, because the grid replaces them
 * while the selection changes. The grid sorts by name, so index 0 is Cleaning (sc3), 1 Evening
 * (sc2) and 2 Morning (sc1). Time runs at a scale of 0.05 except in the timing test at the end.
 */
#include "scenes_screen_fixture.h"
#include "tile_count.h"

#include "application/light_management/group_management/get_groups_cubit.h"
#include "application/light_management/scene_management/get_scenes_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "foundation/async/fire_and_forget.h"
#include "presentation/scenes/create_scene_dialog.h"
#include "presentation/scenes/scene_icon_dropdown.h"
#include "presentation/scenes/scene_tile.h"
#include "presentation/scenes/scenes_overview_tab.h"
#include "presentation/utils/errors/failure_label.h"
#include "presentation/utils/om_widgets/inputs/om_text_input_field.h"
#include "presentation/utils/om_widgets/om_dropdown_button.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_tile.h"
#include "presentation/utils/om_widgets/om_tonal_button.h"
#include "presentation/utils/routes/router_view.h"
#include "support/run_task.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

namespace {

using namespace std::chrono_literals;

using Json = test::ResourceStore::Json;

const QString sheetDelete = QStringLiteral("BottomSheetKeys.delete");
const QString sheetDefault = QStringLiteral("BottomSheetKeys.setDefault");
const QString sheetApply = QStringLiteral("BottomSheetKeys.apply");

class ScenesOverviewTest : public test::ScenesScreenFixture
{
protected:
    // At the default scale of 0.05 a minute of the app's time lasts 60000 * 0.05 = 3000 ms, which
    // the snack bar tests below rely on.
    explicit ScenesOverviewTest(double timeScale = 0.05)
        : ScenesScreenFixture(timeScale)
    {
    }

    ui::SceneTile* tile(int index) const
    {
        return find<ui::SceneTile>(QStringLiteral("SceneTile_%1").arg(index));
    }
    // Asks for index 0, 1, 2 and so on and stops at the first missing tile, so the names come in
    // grid order and an empty grid gives an empty list.
    QStringList tileNames() const
    {
        QStringList names;
        for (int index = 0; tile(index); ++index)
            names.append(tile(index)->scene().name().text());
        return names;
    }
    bool sheetShown() const { return find(sheetDelete) != nullptr; }
    // The grid makes its tiles anew on every change of the selection.
    bool selected(int index) const { return tile(index) && tile(index)->tile()->isSelected(); }
    ui::CreateSceneDialog* createDialog() const
    {
        return find<ui::CreateSceneDialog>(QStringLiteral("OmDialog"));
    }
    void openCreateDialog()
    {
        tap(find(QStringLiteral("FloatingActionButton")));
        ASSERT_TRUE(waitUntil([this] { return createDialog() != nullptr; }));
    }
    // Reads the controller's store and not the grid, so the id proves that the scene was saved.
    // The first scene of that name wins, and an empty string means there is none.
    QString storedSceneIdNamed(const QString& name) const
    {
        const auto scenes = controller->resources().get(QStringLiteral("rest/devices/scenes"));
        for (const auto& scene : (*scenes)["scenes"]) {
            if (QString::fromStdString(scene["name"].get<std::string>()) == name)
                return QString::fromStdString(scene["id"].get<std::string>());
        }
        return {};
    }
};

// Just logs in at first, because openScenesTab waits for three loaded tiles and the placeholder
// would be gone by then.
TEST_F(ScenesOverviewTest, theGridShowsAPlaceholderWhileLoadingThenTheScenesByNameWithGroupsAndDefaultMark)
{
    logInToSessionRoot();
    tap(find(QStringLiteral("ScenePageIcon")));
    ASSERT_TRUE(waitUntil([this] { return tile(0) != nullptr; }));
    EXPECT_EQ(tile(0)->scene().name().text(), QStringLiteral("is being loaded"));
    EXPECT_TRUE(tile(0)->shimmer()->isLoading());
    EXPECT_EQ(tile(1), nullptr);

    loadLists();
    // The group names follow once the groups themselves are read.
    ASSERT_TRUE(waitUntil([this] {
        // The placeholder is a single tile, so a tile at index 2 means the scenes are in. Its
        // scene is Morning, which has groups, so "No group" can only be the text from before the
        // groups arrived.
        return tile(2) != nullptr && tile(2)->groupLabel()->text() != QStringLiteral("No group");
    }));
    EXPECT_FALSE(tile(2)->shimmer()->isLoading());
    EXPECT_EQ(tileNames(),
        QStringList({ QStringLiteral("Cleaning"), QStringLiteral("Evening"), QStringLiteral("Morning") }));
    // Cleaning has one group and gets the singular, the other two get the plural. The group names
    // read in alphabetical order, and the mark is an empty text where the scene is not the
    // default.
    const struct
    {
        int index;
        QString groups;
        QString mark;
    } rows[] = {
        { 0, QStringLiteral("1 Group: Corridor"), QString() },
        { 1, QStringLiteral("3 Groups: Corridor, Meeting room, Office"), QStringLiteral("Default") },
        { 2, QStringLiteral("3 Groups: Corridor, Meeting room, Office"), QString() },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(tile(row.index)->groupLabel()->text(), row.groups) << row.index;
        EXPECT_EQ(tile(row.index)->findChild<ui::OmLabel*>(QStringLiteral("SceneTileDefaultMark"))->text(),
            row.mark)
            << row.index;
    }
    shoot(QStringLiteral("scenes_grid"));
}

// The scenes, the filter and the selection are taken together at the first show: one tile per scene. The
// tiles come in the turn after the grid's show, once the page's layouts have given it its width: built in the
// turn that shows the page, they were laid out over the window's width and again over the grid's own.
TEST_F(ScenesOverviewTest, theFirstShowOfLoadedListsBuildsEachTileOnceAfterTheShow)
{
    logInToSessionRoot();
    ASSERT_TRUE(waitUntil([this] {
        // Both lists must be in before the page is shown, or the placeholder would be counted too.
        // openScenesTab cannot be used, as it would show the grid before the counter exists.
        return find(QStringLiteral("DashboardPage")) && !session<app::GetScenesCubit>()->isLoading()
            && session<app::GetGroupsCubit>()->state().status == app::GetGroupsStatus::groupStatesAvailable;
    }));
    settle();
    const test::TileCount<ui::SceneTile> tiles;

    tap(find(QStringLiteral("ScenePageIcon")));
    // What the tap left queued: the grid's show and the page's layouts, not yet what they ask for.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(tiles.built, 0) << "built in the turn that showed the page";
    ASSERT_TRUE(waitUntil([this] { return tile(2) != nullptr; }));
    // A second build would come after the third tile is there, so it gets time to happen before
    // the total is read: three scenes must give 3, and a grid built twice would give 6.
    settle();

    EXPECT_EQ(tiles.built, 3);
}

TEST_F(ScenesOverviewTest, aLongPressSelectsTapsToggleAndTheLastDeselectionClosesTheSheet)
{
    openScenesTab();
    // With nothing selected a tap opens the details; after the long press below the same tap
    // toggles the selection instead.
    tap(tile(0));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SceneDetailsRoute")) != nullptr; }));
    ui::RouterView::around(*find(QStringLiteral("SceneDetailsRoute")))->pop();
    ASSERT_TRUE(waitUntil([this] { return tile(0) != nullptr; }));

    longPress(tile(0));
    ASSERT_TRUE(waitUntil([this] { return sheetShown(); }));
    EXPECT_TRUE(selected(0));
    tap(tile(1));
    ASSERT_TRUE(waitUntil([this] { return selected(1); }));
    EXPECT_EQ(find(QStringLiteral("SceneDetailsRoute")), nullptr);
    settle(400); // the sheet has slid in
    shoot(QStringLiteral("scenes_grid_with_sheet"));
    tap(tile(1));
    // selected() is also false while the tile is missing, so tile(1) is asked for first; without
    // it the moment between two builds of the grid would pass as a deselection.
    ASSERT_TRUE(waitUntil([this] { return tile(1) && !selected(1); }));
    EXPECT_TRUE(sheetShown());
    tap(tile(0));
    EXPECT_TRUE(waitUntil([this] { return !sheetShown(); }));
    EXPECT_FALSE(selected(0));
}

// Evening and Morning share their groups and cannot both be made the default, so the first half
// expects a notice and no write. The second half selects Cleaning alone and follows the two writes
// that move the default to it.
TEST_F(ScenesOverviewTest, setDefaultRefusesScenesSharingAGroupAndOtherwiseWritesExactlyTheSelection)
{
    openScenesTab();
    longPress(tile(1));
    ASSERT_TRUE(waitUntil([this] { return sheetShown(); }));
    tap(tile(2));
    const qsizetype mark = requestMark();
    tap(find(sheetDefault));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmDialog")) != nullptr; }));
    EXPECT_EQ(visibleText(QStringLiteral("OmDialogTitle")), QStringLiteral("Notice"));
    // Gives a write that must not happen the time to reach the controller, so that the empty list
    // below means something.
    settle();
    EXPECT_EQ(writesSince(mark), QStringList());
    tap(find(QStringLiteral("OmDialogConfirm")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmDialog")) == nullptr; }));
    EXPECT_TRUE(sheetShown());
    EXPECT_TRUE(selected(1));

    // Only Cleaning: it becomes the default, Evening stops being one.
    tap(tile(1));
    tap(tile(2));
    ASSERT_TRUE(waitUntil([this] { return !sheetShown(); }));
    longPress(tile(0));
    ASSERT_TRUE(waitUntil([this] { return sheetShown(); }));
    const qsizetype writing = requestMark();
    tap(find(sheetDefault));
    // The writes are read as soon as the sheet is gone, so the test relies on it closing after the
    // last of them.
    ASSERT_TRUE(waitUntil([this] { return !sheetShown(); }));
    // Cleaning is marked first, then Evening unmarked.
    EXPECT_EQ(sceneWritesSince(writing),
        QStringList(
            { QStringLiteral("PUT rest/devices/scenes"), QStringLiteral("PUT rest/devices/scenes") }));
    // lastBody takes the later of the two PUTs, the one that unmarks Evening, so the list must
    // hold sc3 and no longer sc2.
    EXPECT_EQ(
        lastBody(writing, "PUT", QStringLiteral("rest/devices/scenes"))[QStringLiteral("defaultScenesList")],
        QJsonArray({ QStringLiteral("sc3") }));
}

// Tiles 0, 1 and 2 are sc3, sc2 and sc1, and the requests are expected in that order with no other
// write among them.
TEST_F(ScenesOverviewTest, deletingThreeScenesAsksInThePluralAndDeletesEach)
{
    openScenesTab();
    longPress(tile(0));
    ASSERT_TRUE(waitUntil([this] { return sheetShown(); }));
    tap(tile(1));
    tap(tile(2));
    const qsizetype mark = requestMark();
    tap(find(sheetDelete));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmDialogConfirm")) != nullptr; }));
    EXPECT_EQ(visibleText(QStringLiteral("OmDialogTitle")), QStringLiteral("Delete scenes"));
    EXPECT_EQ(visibleText(QStringLiteral("OmDialogSubitle")),
        QStringLiteral("Are you sure you want to delete 3 scenes?"));
    tap(find(QStringLiteral("OmDialogConfirm")));
    ASSERT_TRUE(waitUntil([this] { return !sheetShown(); }));
    EXPECT_EQ(writesSince(mark),
        QStringList({ QStringLiteral("DELETE rest/devices/scenes/sc3"),
            QStringLiteral("DELETE rest/devices/scenes/sc2"),
            QStringLiteral("DELETE rest/devices/scenes/sc1") }));
    EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("NoScenesTile")) != nullptr; }));
}

// Unlike the notice of setDefault, a cancelled delete question drops the selection and the sheet
// with it. One selected scene gets the singular title.
TEST_F(ScenesOverviewTest, cancellingTheDeleteQuestionEndsTheSelectionAndDeletesNothing)
{
    openScenesTab();
    longPress(tile(0));
    ASSERT_TRUE(waitUntil([this] { return sheetShown(); }));
    const qsizetype mark = requestMark();
    tap(find(sheetDelete));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmDialogCancel")) != nullptr; }));
    EXPECT_EQ(visibleText(QStringLiteral("OmDialogTitle")), QStringLiteral("Delete scene"));
    tap(find(QStringLiteral("OmDialogCancel")));
    ASSERT_TRUE(waitUntil([this] { return !sheetShown(); }));
    EXPECT_FALSE(selected(0));
    EXPECT_EQ(writesSince(mark), QStringList());
}

TEST_F(ScenesOverviewTest, theCreateDialogRefusesBlankAndLongNamesAndCreatesWithTheDefaultIcon)
{
    openScenesTab();
    openCreateDialog();
    ui::CreateSceneDialog* dialog = createDialog();
    EXPECT_FALSE(dialog->createButton()->isPressable());
    // The length limit is tested on both sides: 33 characters are refused and 32 accepted. Three
    // spaces count as blank. The row order matters at the end, since "Reading" stays in the field
    // and is the name the scene is created with.
    const struct
    {
        QString name;
        bool pressable;
        std::optional<QString> error;
    } rows[] = {
        { QStringLiteral("   "), false, QStringLiteral("At least one character required") },
        { QString(33, u'x'), false, QStringLiteral("The entered name is too long") },
        { QString(32, u'x'), true, std::nullopt },
        { QStringLiteral("Reading"), true, std::nullopt },
    };
    for (const auto& row : rows) {
        typeInto(dialog->nameField(), row.name);
        EXPECT_EQ(dialog->createButton()->isPressable(), row.pressable) << row.name;
        EXPECT_EQ(dialog->nameField()->errorText(), row.error) << row.name;
    }
    shoot(QStringLiteral("scenes_create_dialog"));
    const qsizetype mark = requestMark();
    tap(dialog->createButton());
    ASSERT_TRUE(waitUntil([this] { return createDialog() == nullptr; }));
    // value(0) gives an empty string when nothing was written, so the comparison fails instead of
    // reading past the end.
    EXPECT_EQ(writesSince(mark).value(0), QStringLiteral("POST rest/devices/scenes"));
    const QString id = storedSceneIdNamed(QStringLiteral("Reading"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(controller->resources().get(QStringLiteral("rest/devices/scenes/") + id).value()["tags"],
        Json::array({ "icon=defaulticon" }));
    EXPECT_TRUE(waitUntil([this] { return tileNames().contains(QStringLiteral("Reading")); }));
}

TEST_F(ScenesOverviewTest, aSceneFromATemplateTakesItsIconAndTheTemplatesSceneMemories)
{
    openScenesTab();
    openCreateDialog();
    ui::CreateSceneDialog* dialog = createDialog();
    typeInto(dialog->nameField(), QStringLiteral("Copy"));
    ui::OmDropdownButton<int>* templates = dialog->templateDropdown();
    // The entry is found by its key, kept under Qt::UserRole, and not by its position. A missing
    // key gives a negative index, which the assertion below catches.
    const int morning
        = templates->findData(QStringLiteral("CreateSceneTemplateDropdownItem_Morning"), Qt::UserRole);
    ASSERT_GE(morning, 0);
    Q_EMIT templates->activated(morning);
    ui::SceneIconDropdown* icons = dialog->iconDropdown();
    icons->pick(icons->indexOfKey(QStringLiteral("CreateSceneIconDropdownItem_sceneIconLux")));
    EXPECT_EQ(icons->chosenIcon(), ui::AppIcons::sceneIconLux);
    tap(dialog->createButton());
    ASSERT_TRUE(waitUntil([this] { return createDialog() == nullptr; }));
    const QString id = storedSceneIdNamed(QStringLiteral("Copy"));
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(controller->resources().get(QStringLiteral("rest/devices/scenes/") + id).value()["tags"],
        Json::array({ "icon=lux" }));
    // What a scene does to a group is stored with the group, as a sceneMemory in its list of
    // scenes. Morning (sc1) has three groups, so the copy is compared with it in each of them.
    for (const QString& group : { QStringLiteral("g1"), QStringLiteral("g2"), QStringLiteral("g3") }) {
        const auto stored
            = controller->resources().get(QStringLiteral("rest/devices/lights/groups/") + group).value();
        Json morningMemory;
        Json copyMemory;
        for (const auto& entry : stored["scenes"]) {
            if (entry["id"] == "sc1")
                morningMemory = entry["sceneMemory"];
            if (entry["id"] == id.toStdString())
                copyMemory = entry["sceneMemory"];
        }
        // Both are dumped and parsed again as nlohmann::json, which keeps object keys sorted, so
        // the comparison goes by content and not by the order in which the keys were written.
        EXPECT_EQ(nlohmann::json::parse(copyMemory.dump()), nlohmann::json::parse(morningMemory.dump()))
            << group;
    }
}

TEST_F(ScenesOverviewTest, aFailedCreationKeepsTheDialogWithItsInputAndSaysWhy)
{
    openScenesTab();
    openCreateDialog();
    // Has to be set up before the button is tapped, since it hits the first POST to that path.
    controller->failFirst("POST", QStringLiteral("rest/devices/scenes"), 500);
    typeInto(createDialog()->nameField(), QStringLiteral("Hidden"));
    tap(createDialog()->createButton());
    ASSERT_TRUE(waitUntil([this] { return createDialog()->failureLabel()->isVisible(); }));
    EXPECT_EQ(createDialog()->nameField()->text(), QStringLiteral("Hidden"));
    EXPECT_FALSE(createDialog()->createButton()->isLoading());
    EXPECT_TRUE(createDialog()->createButton()->isPressable());
}

TEST_F(ScenesOverviewTest, aRoomFilterNarrowsTheGridAndANewSceneItHidesIsAnnouncedForAMinute)
{
    openScenesTab();
    // The corridor room holds l4 of the Meeting room group, which Morning and Evening set and Cleaning does
    // not.
    const auto filter = session<app::StructureFilterCubit>();
    ASSERT_FALSE(test::runTask(filter->selectStructure(QStringLiteral("r3"))).threw());
    // Cleaning sets the Corridor group and still drops out: the filter goes by the lights in the
    // room, not by a matching name.
    ASSERT_TRUE(waitUntil([this] {
        return tileNames() == QStringList({ QStringLiteral("Evening"), QStringLiteral("Morning") });
    })) << tileNames().join(u',').toStdString();

    // A new scene sets no group yet, so the filter hides it.
    openCreateDialog();
    typeInto(createDialog()->nameField(), QStringLiteral("Reading"));
    tap(createDialog()->createButton());
    ASSERT_TRUE(waitUntil([this] { return !snackBarText(QStringLiteral("OmSnackBarTitle")).isEmpty(); }));
    EXPECT_EQ(snackBarText(QStringLiteral("OmSnackBarTitle")), QStringLiteral("Attention"));
    EXPECT_EQ(snackBarText(QStringLiteral("OmSnackBarMessage")),
        QStringLiteral("A filter is set. The newly created scene is therefore not displayed."));
    EXPECT_FALSE(tileNames().contains(QStringLiteral("Reading")));
    // A minute at the test's time scale.
    QTest::qWait(static_cast<int>(60000 * 0.05 * 0.5));
    // The wait above takes 60000 * 0.05 * 0.5 = 1500 ms, half of the 3000 ms a minute lasts here.
    // Its 0.05 repeats the fixture's default scale and has to change with it.
    EXPECT_FALSE(snackBarText(QStringLiteral("OmSnackBarTitle")).isEmpty()) << "still shown halfway";
    ASSERT_TRUE(waitUntil([this] { return snackBarText(QStringLiteral("OmSnackBarTitle")).isEmpty(); }, 8s));

    // A copy of Morning sets the Meeting room group as well: it shows, and nothing is announced.
    openCreateDialog();
    typeInto(createDialog()->nameField(), QStringLiteral("Copy"));
    ui::OmDropdownButton<int>* templates = createDialog()->templateDropdown();
    Q_EMIT templates->activated(
        templates->findData(QStringLiteral("CreateSceneTemplateDropdownItem_Morning"), Qt::UserRole));
    tap(createDialog()->createButton());
    ASSERT_TRUE(waitUntil([this] { return tileNames().contains(QStringLiteral("Copy")); }));
    // The tile may be there before a note would be, so the note gets time to appear before its
    // absence is checked.
    settle(300);
    EXPECT_EQ(snackBarText(QStringLiteral("OmSnackBarTitle")), QString());
}

TEST_F(ScenesOverviewTest, theNoteOnAHiddenNewSceneGoesWhenTheFilterIsReset)
{
    openScenesTab();
    const auto filter = session<app::StructureFilterCubit>();
    ASSERT_FALSE(test::runTask(filter->selectStructure(QStringLiteral("r3"))).threw());
    openCreateDialog();
    typeInto(createDialog()->nameField(), QStringLiteral("Reading"));
    tap(createDialog()->createButton());
    ASSERT_TRUE(waitUntil([this] { return !snackBarText(QStringLiteral("OmSnackBarTitle")).isEmpty(); }));
    filter->resetFilter();
    // The limit of 1 s lies well below the 3000 ms the note would last on its own, so its normal
    // end cannot pass for the effect of the reset.
    EXPECT_TRUE(waitUntil([this] { return snackBarText(QStringLiteral("OmSnackBarTitle")).isEmpty(); }, 1s));
}

// Runs at scale 1.0 because the gap is checked in real milliseconds: at 0.05 half a second would
// shrink to 500 * 0.05 = 25 ms.
class ScenesOverviewTimingTest : public ScenesOverviewTest
{
protected:
    ScenesOverviewTimingTest()
        : ScenesOverviewTest(1.0)
    {
    }
};

TEST_F(ScenesOverviewTimingTest, applyingTwoScenesCallsThemAtLeastHalfASecondApart)
{
    openScenesTab();
    longPress(tile(0));
    ASSERT_TRUE(waitUntil([this] { return sheetShown(); }));
    tap(tile(2));
    const qsizetype mark = requestMark();
    tap(find(sheetApply));
    ASSERT_TRUE(waitUntil([this] { return !sheetShown(); }, 10s));
    QList<qint64> calls;
    QStringList called;
    const auto& requests = controller->requests();
    for (qsizetype index = mark; index < requests.size(); ++index) {
        if (requests[index].path.startsWith(QStringLiteral("rest/devices/scenes/scenecallers/appcaller"))) {
            calls.append(requests[index].receivedAtMs);
            called.append(requests[index].path);
        }
    }
    // An assertion and not an expectation, as the line below reads calls[0] and calls[1] and needs
    // both entries to exist.
    ASSERT_EQ(called,
        QStringList({ QStringLiteral("rest/devices/scenes/scenecallers/appcaller?sceneId=sc3"),
            QStringLiteral("rest/devices/scenes/scenecallers/appcaller?sceneId=sc1") }));
    EXPECT_GE(calls[1] - calls[0], 500);
    EXPECT_TRUE(waitUntil([this] {
        return snackBarText(QStringLiteral("OmSnackBarTitle")) == QStringLiteral("Scenes applied");
    }));
}

} // namespace
