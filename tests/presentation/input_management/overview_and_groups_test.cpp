/*
 * Drives the logical view of the input overview against a simulated controller and checks what it
 * shows, what it requests and when it builds its widgets. The shared test class finds widgets by
 * object name and counts entries of the controller's request log from an earlier mark, so a test
 * takes the mark, acts, waits and then counts. Three event filters on the application observe
 * grids being added, a first paint and tile resizes, which leave no trace in the finished page.
 * The tests that tap group tiles call openGroups first, because the tile helpers need a groups tab
 * that is already filled.
 */
#include "support/ui/screen/input_overview_fixture.h"

#include "application/light_management/device_management/get_unassigned_lights_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "infrastructure/rest_api/rest_api/i_device_rest_api.h"
#include "presentation/inputs/input_overview_variables.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/group_overview_bottom_sheet.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/group_page_tile.h"
#include "presentation/quorvane_session/input_management/input_overview_page/logical_view/overview_groups_tab.h"
#include "presentation/quorvane_session/root_page/quorvane_session_root_page.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_toggle_switch.h"
#include "presentation/utils/provider/holder_provider.h"
#include "presentation/utils/routes/app_routes.h"
#include "presentation/utils/routes/args/group_details_route_args.h"
#include "presentation/utils/routes/router_view.h"

#include <QHash>
#include <QTest>

namespace {

using namespace std::chrono_literals;
using ui::InputOverviewLogical;

// Each helper looks its widgets up anew instead of keeping pointers, because a changed group list,
// filter or tab can replace the tiles between two steps of a test.
class InputOverviewTest : public test::InputOverviewFixture
{
protected:
    // Null while another tab is shown. tileNames and tileNamed dereference the result unchecked,
    // so call them while the groups tab stands.
    ui::OverviewGroupsTab* groupsTab() const
    {
        return find<ui::OverviewGroupsTab>(QStringLiteral("InputOverviewPageGroupsSection"));
    }
    // The names come in the order of the tab's tiles, so comparing the whole list also checks the
    // sorting.
    QStringList tileNames() const
    {
        QStringList names;
        for (const ui::GroupPageTile* tile : groupsTab()->tiles())
            names.append(tile->group().name().text());
        return names;
    }
    // The group list has settled after the session's first reads (which complete the groups' controls).
    void openGroups()
    {
        openInputs();
        // A failed assertion leaves just this function, so callers wrap openGroups in
        // ASSERT_NO_FATAL_FAILURE to end the test as well.
        ASSERT_TRUE(waitUntil([this] { return tileNamed(QStringLiteral("Office")) != nullptr; }));
        settle(1500);
    }
    // Returns the first tile with that name, or null. The tests use null as a signal too: a
    // deleted or filtered group is one whose tile can no longer be found.
    ui::GroupPageTile* tileNamed(const QString& name) const
    {
        for (ui::GroupPageTile* tile : groupsTab()->tiles()) {
            if (tile->group().name().text() == name)
                return tile;
        }
        return nullptr;
    }
    // Searches all levels below `within`, which must not be null, and leaves hidden labels out.
    // Callers rely on the order: the first text of the app bar is its title, and the first two of
    // the dialog are its title and question.
    QStringList labelTexts(QWidget* within) const
    {
        QStringList texts;
        for (const ui::OmLabel* label : within->findChildren<ui::OmLabel*>()) {
            if (label->isVisible())
                texts.append(label->text());
        }
        return texts;
    }
    // Batches that switch the entrance group since `mark`.
    int onOffWrites(qsizetype mark) const
    {
        int writes = 0;
        const auto& log = controller->requests();
        // The mark is an index into the log: with a mark of 40 and 43 entries, entries 40, 41 and
        // 42 are examined. The group is searched for in the body, because that is where a batch
        // names what it switches.
        for (qsizetype index = mark; index < log.size(); ++index)
            writes += log[index].method == "POST" && log[index].body.contains("groups/g2/onoff") ? 1 : 0;
        return writes;
    }
    // The device lists are read from the controller again at the next load, so that each load shows as
    // one request.
    void forgetDeviceLists() { registry.get<infra::IDeviceRestApi>()->invalidateAll(); }
    // Device lists the overview read since `mark`.
    int deviceLoads(qsizetype mark) const
    {
        return int(requestsSince(mark, QStringLiteral("rest/mods/dali/interfaces?showChildren")).size());
    }
};

// The tabs are walked from groups to sensors, switches and back, so that the create button is seen
// to go and to return.
TEST_F(InputOverviewTest, opensOnTheGroupsAndTheCreateButtonStandsOnlyOnTheGroupsTab)
{
    openInputs();
    ASSERT_TRUE(logical());
    EXPECT_EQ(logical()->currentTab(), 0);
    EXPECT_TRUE(logical()->showsCreateButton());
    EXPECT_TRUE(groupsTab());
    auto* appBar = find(QStringLiteral("InputOverviewAppBar"));
    ASSERT_TRUE(appBar);
    EXPECT_EQ(labelTexts(appBar).value(0), QStringLiteral("Groups"));
    // The tabs stand centred over their line, as on every page with tabs.
    const QWidget* tabBar = find(QStringLiteral("InputOverviewTabBar"));
    ASSERT_TRUE(tabBar);
    // geometry() is in the parent's coordinates and the parent's rect() starts at zero, so the two
    // centres compare directly. Integer centres round down, hence the one pixel: a bar 300 wide at
    // x 50 has its centre at 199, while a parent 401 wide has its centre at 200.
    EXPECT_LE(std::abs(tabBar->geometry().center().x() - tabBar->parentWidget()->rect().center().x()), 1);

    showTab(InputOverviewLogical::sensorsTabKey);
    EXPECT_EQ(logical()->currentTab(), 1);
    EXPECT_FALSE(logical()->showsCreateButton());
    EXPECT_TRUE(find(QStringLiteral("InputOverviewPageSensorSection")));
    EXPECT_FALSE(groupsTab());
    showTab(InputOverviewLogical::switchesTabKey);
    EXPECT_FALSE(logical()->showsCreateButton());
    EXPECT_TRUE(find(QStringLiteral("InputOverviewPageSwitchesSection")));
    showTab(InputOverviewLogical::lightGroupsTabKey);
    EXPECT_TRUE(logical()->showsCreateButton());
    EXPECT_TRUE(groupsTab());
}

// The jump flag works once: the page acts on it when it is shown again and clears it, and a later
// return keeps the tab the user chose.
TEST_F(InputOverviewTest, aJumpRequestBringsBackTheGroupsOnceWhenThePageIsShownAgain)
{
    openInputs();
    showTab(InputOverviewLogical::switchesTabKey);
    auto variables = registry.get<ui::InputOverviewVariables>();
    // Set while the switches tab is open, so that the return to the first tab below can be traced
    // to the flag and not to the covering itself, which the second half checks alone.
    variables->jumpToFirstTab = true;
    coverTopPage();
    settle();
    uncoverTopPage();
    ASSERT_TRUE(waitUntil([this] { return logical() && logical()->currentTab() == 0; }));
    EXPECT_TRUE(logical()->showsCreateButton());
    EXPECT_FALSE(variables->jumpToFirstTab);

    // The same covering without the flag. No change is expected, so there is no condition to wait
    // for, and settle gives a wrong jump time to happen before the tab is checked.
    showTab(InputOverviewLogical::sensorsTabKey);
    coverTopPage();
    settle();
    uncoverTopPage();
    settle();
    EXPECT_EQ(logical()->currentTab(), 1);
}

TEST_F(InputOverviewTest, tabTapsLoadTheDevicesAndWindowResizesDoNot)
{
    openInputs();
    for (const QString& key : { InputOverviewLogical::sensorsTabKey, InputOverviewLogical::switchesTabKey,
             InputOverviewLogical::lightGroupsTabKey }) {
        // Lets the previous tab's requests finish before the lists are forgotten and the mark is
        // taken. A late one would otherwise be counted for this tab.
        settle(200);
        forgetDeviceLists();
        const qsizetype mark = requestMark();
        showTab(key);
        // A busy machine may take longer than a pause to send the load; a second one would follow it.
        EXPECT_TRUE(waitUntil([&] { return deviceLoads(mark) > 0; })) << key;
        settle(200);
        EXPECT_EQ(deviceLoads(mark), 1) << key << requestsSince(mark).join(u'\n');
    }
    settle(200);
    // Forgotten once more, so that a load caused by a resize would have to reach the controller
    // and show in the log instead of being answered from a kept list.
    forgetDeviceLists();
    const qsizetype mark = requestMark();
    QWidget* window = root().window();
    const QSize start = window->size();
    for (int step = 1; step <= 20; ++step) {
        // The window shrinks by 20 by 10 pixels a step, down to 400 by 200 less than at the start.
        // The wait after each step runs the event loop, so that the sizes are handled one by one.
        window->resize(start.width() - 20 * step, start.height() - 10 * step);
        QTest::qWait(10);
    }
    window->resize(start);
    settle(200);
    EXPECT_EQ(deviceLoads(mark), 0);
}

// Counts the grids of groups put into a page: each is built from the whole list of groups.
class GroupGridsBuilt : public QObject
{
public:
    // A filter on the application sees the events of objects in its thread, so the grid is noticed
    // whichever widget it is added to. Qt drops the filter when this object is destroyed.
    GroupGridsBuilt() { qApp->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded) {
            const QObject* child = static_cast<QChildEvent*>(event)->child();
            // The name is read at the moment of adding, so a grid counts if it was named before it
            // got its parent. Moving a grid to another parent would count again.
            count += child->objectName() == QStringLiteral("GroupOverviewGridView") ? 1 : 0;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The groups tab shown again over a settled list builds its grid once, not once more for the structure
// filter's present state; a change of the filter still shows.
TEST_F(InputOverviewTest, theGroupsTabBuildsItsGridOnceWhenShown)
{
    ASSERT_NO_FATAL_FAILURE(openGroups());
    showTab(InputOverviewLogical::sensorsTabKey);
    settle(300);
    // Made after the tab was left, so that the grid from openGroups is not counted and the
    // expected number is exactly one.
    const GroupGridsBuilt grids;
    showTab(InputOverviewLogical::lightGroupsTabKey);
    settle(300);
    ASSERT_TRUE(groupsTab());
    EXPECT_EQ(grids.count, 1);
    const QStringList all = tileNames();
    const auto filter = ui::HolderProvider::read<app::StructureFilterCubit>(*groupsTab());
    ASSERT_FALSE(test::runTask(filter->selectStructure(QStringLiteral("entrance"))).threw());
    // Office has to go while Entrance stays, which tells a working filter from an emptied list.
    ASSERT_TRUE(waitUntil([this] { return !tileNamed(QStringLiteral("Office")); }));
    EXPECT_TRUE(tileNamed(QStringLiteral("Entrance")));
    filter->resetFilter();
    // Compared with the list from before the filter, so the order has to come back along with the
    // names.
    ASSERT_TRUE(waitUntil([&] { return tileNames() == all; }));
}

// Calls `atFirstFrame` when the logical view of the overview paints for the first time.
class FirstFrameOfTheOverview : public QObject
{
public:
    explicit FirstFrameOfTheOverview(std::function<void()> atFirstFrame)
        : m_atFirstFrame(std::move(atFirstFrame))
    {
        qApp->installEventFilter(this);
    }
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen && event->type() == QEvent::Paint && qobject_cast<InputOverviewLogical*>(watched)) {
            // Set before the callback runs, so that a paint delivered during the callback cannot
            // call it a second time.
            seen = true;
            // An event filter runs before the watched widget handles the event, so the callback
            // sees the state as it is just before the view's first painting.
            m_atFirstFrame();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_atFirstFrame;
};

// Gathering the unassigned lights (thousands in a large installation) waits for the page's first frame
// rather than holding it up; the tile shows their count afterwards.
TEST_F(InputOverviewTest, theUnassignedLightsAreReadAfterThePagesFirstFrame)
{
    logInToSessionRoot();
    ASSERT_TRUE(waitUntilQuiet());
    const auto unassigned = ui::HolderProvider::read<app::GetUnassignedLightsCubit>(*sessionRoot());
    // The check at the first frame means something only if nothing has read the lights by now. The
    // wait for quiet above lets the session's own reads end first.
    ASSERT_TRUE(std::holds_alternative<app::GetLightsInitial>(unassigned->state()));
    std::optional<app::GetLightsState> atFirstFrame;
    // Declared after the variables its callback uses, and so destroyed before them. It has to
    // exist before the tab is shown, or the first paint would be missed.
    const FirstFrameOfTheOverview frame([&] { atFirstFrame = unassigned->state(); });
    showInputsTab();
    ASSERT_TRUE(waitUntil([&] { return frame.seen; }));
    EXPECT_TRUE(std::holds_alternative<app::GetLightsInitial>(*atFirstFrame));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("UnassignedLightsCount")) != nullptr; }));
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("UnassignedLightsCount"))->text(), QStringLiteral("4"));
}

// Counts the sizes each group tile is given once shown: a second one is a second layout of the tile.
class GroupTileSizes : public QObject
{
public:
    GroupTileSizes() { qApp->installEventFilter(this); }
    ~GroupTileSizes() override { qApp->removeEventFilter(this); }
    QHash<const QObject*, int> sizes;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt holds back the resize event of a hidden widget until it is shown, so sizes set before
        // that count as one. The hash is keyed by the tile's address.
        if (event->type() == QEvent::Resize && qobject_cast<ui::GroupPageTile*>(watched))
            ++sizes[watched];
        return QObject::eventFilter(watched, event);
    }
};

// The page's views come after the turn that shows the page, and the group tiles after the turn that builds
// the views, at the grid's own width: built in those turns, they lengthened them, and a later width would lay
// the tiles out again.
TEST_F(InputOverviewTest, theGroupTilesComeAfterTheTurnThatShowsThePageEachLaidOutOnce)
{
    logInToSessionRoot();
    ASSERT_TRUE(waitUntilQuiet());
    // Starts watching before the tab is shown, so that the very first size of each tile is
    // counted.
    const GroupTileSizes sizes;
    showInputsTab();
    // What showing the tab left queued: the page's layouts and shows.
    QCoreApplication::sendPostedEvents();
    // sendPostedEvents delivers what is already posted without turning the event loop, so work
    // left to a timer has not run yet. The view must still be missing here, and the tiles likewise
    // at the next such check.
    EXPECT_EQ(logical(), nullptr) << "built in the turn that showed the page";
    ASSERT_TRUE(waitUntil([this] { return groupsTab() != nullptr; }));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(groupsTab()->tiles().size(), 0) << "built in the turn that built the view";
    ASSERT_TRUE(waitUntil([this] { return tileNamed(QStringLiteral("Office")) != nullptr; }));
    settle(300);
    // A tile that was sized and then replaced would leave an entry of its own and make the numbers
    // differ. The loop below reads the names through these keys, so the tiles have to be alive
    // still.
    EXPECT_EQ(sizes.sizes.size(), groupsTab()->tiles().size());
    QStringList laidOutAgain;
    for (auto tile = sizes.sizes.cbegin(); tile != sizes.sizes.cend(); ++tile) {
        // One size is the expected layout; a tile with a count of 2 was laid out again, and its
        // name appears in the failure message.
        if (tile.value() > 1)
            laidOutAgain.append(tile.key()->objectName());
    }
    EXPECT_EQ(laidOutAgain, QStringList());
}

TEST_F(InputOverviewTest, groupTilesOpenTheirGroupAndTheUnassignedTileCountsNoEmergencyLuminaire)
{
    ASSERT_NO_FATAL_FAILURE(openGroups());
    EXPECT_EQ(tileNames(), QStringList({ "Entrance", "Night light", "Office" }));
    auto* unassigned = find(QStringLiteral("UnassignedLightsTile"));
    ASSERT_TRUE(unassigned);
    // The store light and the DALI line's three lights; the exit sign is an emergency luminaire.
    EXPECT_EQ(find<ui::OmLabel>(QStringLiteral("UnassignedLightsCount"))->text(), QStringLiteral("4"));
    shoot(QStringLiteral("inputs_groups_tab"));

    tap(tileNamed(QStringLiteral("Office")));
    // Two entries are the overview and the group's details above it.
    ASSERT_TRUE(waitUntil([this] { return inputsStack().size() == 2; }));
    EXPECT_EQ(inputsStack().value(1), ui::routes::groupDetails);
    ASSERT_EQ(opened.size(), 1);
    // The cast gives null for arguments of another type, so the assertion checks the kind of
    // arguments before the group is read.
    const auto* args = dynamic_cast<const ui::GroupDetailsRouteArgs*>(opened[0].args().get());
    ASSERT_TRUE(args && args->group());
    EXPECT_EQ(args->group()->id(), QStringLiteral("g1"));
    inputsRouter()->pop();
    settle();

    tap(find(QStringLiteral("UnassignedLightsButton")));
    // The record of opened routes keeps its first entry after the pop, so the second route stands
    // at index 1.
    ASSERT_TRUE(waitUntil([this] { return opened.size() == 2; }));
    const auto* unassignedArgs = dynamic_cast<const ui::GroupDetailsRouteArgs*>(opened[1].args().get());
    ASSERT_TRUE(unassignedArgs);
    // Arguments without a group are how the details page is opened for the unassigned lights.
    EXPECT_FALSE(unassignedArgs->group());
}

// Office (g1) is selected before Entrance (g2), while the list shows Entrance first. Deleting in
// list order would therefore send g2 before g1 and fail the comparison.
TEST_F(InputOverviewTest, selectedGroupsAreDeletedInSelectionOrderAfterTheyAreConfirmed)
{
    ASSERT_NO_FATAL_FAILURE(openGroups());
    longPress(tileNamed(QStringLiteral("Office")));
    ASSERT_TRUE(waitUntil([this] { return groupsTab()->sheet() != nullptr; }));
    EXPECT_FALSE(logical()->showsCreateButton());
    // With a selection under way a tap adds the tile to it. The stack check below makes sure that
    // the tap did not open the group as well.
    tap(tileNamed(QStringLiteral("Entrance")));
    ASSERT_TRUE(waitUntil([this] { return tileNamed(QStringLiteral("Entrance"))->isSelected(); }));
    EXPECT_TRUE(tileNamed(QStringLiteral("Office"))->isSelected());
    EXPECT_EQ(inputsStack().size(), 1);

    // Cancelled: nothing goes.
    tap(find(QStringLiteral("GroupOverviewDeleteEntry")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeleteGroupDialog")) != nullptr; }));
    EXPECT_EQ(labelTexts(find(QStringLiteral("DeleteGroupDialog"))).mid(0, 2),
        QStringList({ "Delete groups", "Are you sure you want to delete 2 groups?" }));
    shoot(QStringLiteral("inputs_delete_groups_dialog"));
    qsizetype mark = requestMark();
    tap(find(QStringLiteral("OmDialogCancel")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeleteGroupDialog")) == nullptr; }));
    // Leaves time for a wrongly sent deletion to reach the log before its absence is checked.
    settle(200);
    EXPECT_EQ(requestsSince(mark).filter(QStringLiteral("DELETE")), QStringList());

    // Confirmed: the groups go in the order they were selected, and the new list ends the selection.
    tap(find(QStringLiteral("GroupOverviewDeleteEntry")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeleteGroupDialog")) != nullptr; }));
    mark = requestMark();
    tap(find(QStringLiteral("OmDialogConfirm")));
    ASSERT_TRUE(waitUntil([this] { return tileNamed(QStringLiteral("Office")) == nullptr; }, 10s));
    // The anchored pattern keeps just the deletions of a single group, so other requests sent
    // meanwhile do not disturb the comparison of the order.
    EXPECT_EQ(requestsSince(mark).filter(
                  QRegularExpression(QStringLiteral("^DELETE rest/devices/lights/groups/g\\d$"))),
        QStringList({ "DELETE rest/devices/lights/groups/g1", "DELETE rest/devices/lights/groups/g2" }));
    EXPECT_EQ(tileNames(), QStringList({ "Night light" }));
    EXPECT_FALSE(groupsTab()->sheet());
    EXPECT_TRUE(logical()->showsCreateButton());
}

TEST_F(InputOverviewTest, theDeleteDialogNamesTheNumberOfSelectedGroups)
{
    ASSERT_NO_FATAL_FAILURE(openGroups());
    // One group gives the singular texts without a number, and three give the plural with the
    // count. The selection test above covers two.
    const struct
    {
        QStringList groups;
        QStringList texts;
    } rows[] {
        { { "Office" }, { "Delete group", "Are you sure you want to delete the group?" } },
        { { "Office", "Entrance", "Night light" },
            { "Delete groups", "Are you sure you want to delete 3 groups?" } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.groups.join(u','));
        longPress(tileNamed(row.groups.first()));
        ASSERT_TRUE(waitUntil([this] { return groupsTab()->sheet() != nullptr; }));
        // The long press has already selected the first name, and tapping it again is left out.
        // For the row with one group this loop does nothing.
        for (const QString& name : row.groups.mid(1))
            tap(tileNamed(name));
        ASSERT_TRUE(waitUntil([this, &row] { return tileNamed(row.groups.last())->isSelected(); }));
        tap(find(QStringLiteral("GroupOverviewDeleteEntry")));
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeleteGroupDialog")) != nullptr; }));
        EXPECT_EQ(labelTexts(find(QStringLiteral("DeleteGroupDialog"))).mid(0, 2), row.texts);
        tap(find(QStringLiteral("OmDialogCancel")));
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeleteGroupDialog")) == nullptr; }));
        // The sheet's cancel ends the selection and gives the corner back to the create button.
        tap(find(QStringLiteral("BottomSheetCancelButton")));
        ASSERT_TRUE(waitUntil([this] { return groupsTab()->sheet() == nullptr; }));
        EXPECT_TRUE(logical()->showsCreateButton());
        // Waited for separately, as the tiles may lose their selection after the sheet is gone.
        // The next row needs them unselected, because it starts with a long press of its own.
        EXPECT_TRUE(waitUntil([this] {
            const auto tiles = groupsTab()->tiles();
            return std::ranges::none_of(
                tiles, [](const ui::GroupPageTile* tile) { return tile->isSelected(); });
        }));
    }
}

TEST_F(InputOverviewTest, aTileSwitchWritesTheGroupAndAFailedWriteShowsTheStoredStateAndTheError)
{
    ASSERT_NO_FATAL_FAILURE(openGroups());
    EXPECT_FALSE(tileNamed(QStringLiteral("Entrance"))->onOffSwitch()->value());
    qsizetype mark = requestMark();
    tap(tileNamed(QStringLiteral("Entrance"))->onOffSwitch()->control());
    // Loading is awaited first, which proves that the tile shows the pending write. The tile is
    // looked up and checked for null on each try, since it may be replaced meanwhile.
    ASSERT_TRUE(waitUntil([this] {
        auto* tile = tileNamed(QStringLiteral("Entrance"));
        return tile && tile->isLoading();
    }));
    ASSERT_TRUE(waitUntil([this] {
        auto* tile = tileNamed(QStringLiteral("Entrance"));
        return tile && !tile->isLoading() && tile->onOffSwitch()->value();
    }));
    EXPECT_EQ(onOffWrites(mark), 1);

    // The next switch write is answered with status 500. The group is on from the first half, so
    // this tap asks for off.
    controller->failFirst("POST", QStringLiteral("rest"), 500);
    mark = requestMark();
    tap(tileNamed(QStringLiteral("Entrance"))->onOffSwitch()->control());
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("OmSnackBarTitle")) != nullptr; }, 10s));
    ASSERT_TRUE(waitUntil([this] {
        auto* tile = tileNamed(QStringLiteral("Entrance"));
        return tile && !tile->isLoading();
    }));
    // Still on: the failed write must not leave the switch at the value that was asked for.
    EXPECT_TRUE(tileNamed(QStringLiteral("Entrance"))->onOffSwitch()->value());
}

} // namespace
