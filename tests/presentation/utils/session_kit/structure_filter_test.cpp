/*
 * Drives the structure filter's sheets with mouse clicks in a running session and checks both the
 * widgets and the state of the filter. StructureFilterSheets logs in as an apex superuser and
 * waits until the filter stands on "f1", so the tests begin with an active filter. Those about the
 * full sheet open it with openFilter from the inputs page; the compact header and the filter
 * button are added to the fixture's column instead. Marks in the tree are expected right after a
 * click, while most changes of the filter state are awaited with waitUntil.
 */
#include "session_kit_fixture.h"

#include "application/light_management/device_interfaces_management/device_assignments/structure_side_sheet/structure_filter_side_sheet_cubit.h"
#include "application/light_management/structure_filter/structure_filter_cubit.h"
#include "presentation/utils/om_widgets/om_check_box_view.h"
#include "presentation/utils/om_widgets/om_overlay_layer.h"
#include "presentation/utils/om_widgets/om_segmented_button.h"
#include "presentation/utils/om_widgets/om_shimmer.h"
#include "presentation/utils/om_widgets/om_text_icon_button.h"
#include "presentation/utils/om_widgets/side_sheet_handler.h"
#include "presentation/utils/om_widgets/structure_filter/filter_and_groups_side_sheet.h"
#include "presentation/utils/om_widgets/structure_filter/om_filter_button.h"
#include "presentation/utils/om_widgets/structure_filter/om_side_sheet_filter_header.h"
#include "presentation/utils/om_widgets/structure_filter/om_structure_filter_side_sheet.h"
#include "presentation/utils/om_widgets/structure_filter/structure_filter_expansion_tile.h"
#include "presentation/utils/om_widgets/structure_filter/structure_selection_tree.h"
#include "presentation/utils/routes/args/floor_plan_group_details_route_args.h"
#include "presentation/utils/routes/router_view.h"

#include "support/run_task.h"

#include <QTest>

#include <memory>

namespace test::light_management {
namespace {

using ui::FilterAndGroupsSideSheet;
using ui::OmStructureFilterSideSheet;
using ui::StructureSelectionTree;

// The realistic building on an apex controller, whose "f2" First floor has no outline.
class StructureFilterSheets : public SessionKitFixture
{
protected:
    // The persona has to be chosen in the constructor, because the login already takes place in
    // SetUp.
    StructureFilterSheets() { persona = Persona::apexSuperuser(); }

    void SetUp() override
    {
        SessionKitFixture::SetUp();
        // After a failed base SetUp the window may not exist, and provideSession would dereference
        // it.
        if (HasFatalFailure())
            return;
        provideSession();
        // An apex controller opens the first floor with outlines by itself, on the floor plan.
        ASSERT_TRUE(waitUntil([this] { return filter->state().selectedStructureId == QLatin1String("f1"); }));
    }

    OmStructureFilterSideSheet* openedSheet() const
    {
        // The result is null both when no route lies on the overlay and when the top route's panel
        // holds something other than this sheet.
        auto* layer = ui::OmOverlayLayer::of(window.get());
        return layer->topRoute() ? layer->topRoute()->panel()->findChild<OmStructureFilterSideSheet*>()
                                 : nullptr;
    }

    OmStructureFilterSideSheet* openFilter(bool isGroupsPage, bool showViewToggle)
    {
        ui::SideSheetHandler::openStructureFilter(inputsPage(), isGroupsPage, showViewToggle);
        // Gives the sheet time to finish opening, so that later clicks meet the rows at their
        // final places.
        QTest::qWait(400);
        return openedSheet();
    }

    // The rows of the tree that show a set mark.
    static QStringList markedRows(QWidget* sheet)
    {
        QStringList marked;
        for (auto* mark :
            sheet->findChildren<ui::OmCheckBoxView*>(QStringLiteral("StructureSelectionMark"))) {
            QWidget* row = mark;
            // A mark does not know its id, so the search climbs to the enclosing row; it ends with
            // null if no ancestor has the prefix.
            while (row && !row->objectName().startsWith(QLatin1String("StructureSelectionRow_")))
                row = row->parentWidget();
            // Everything after the first underscore is the id: "StructureSelectionRow_r2" gives
            // "r2", and an id with an underscore of its own stays whole.
            if (mark->state() == ui::CheckBoxState::checked && row)
                marked << row->objectName().section(u'_', 1);
        }
        return marked;
    }

    QWidget* row(QWidget* sheet, const char* id) const
    {
        return find(StructureSelectionTree::rowKey(QString::fromLatin1(id)), sheet);
    }

    // The toggle is wrapped in a shimmer whose loading state stands for "not usable". The result
    // is null when the sheet offers no toggle.
    ui::OmShimmer* toggle(QWidget* sheet) const
    {
        return find<ui::OmShimmer>(QStringLiteral("StructureFilterViewToggle"), sheet);
    }

    // The assertion inside ends only this helper, not the calling test.
    void chooseView(QWidget* sheet, bool plan)
    {
        auto* segments = find<ui::OmSegmentedButtonBase>(QStringLiteral("FloorPlanToggleSegments"), sheet);
        ASSERT_NE(segments, nullptr);
        // Segment 0 is the plan and segment 1 the lists. tap would not do here, since it clicks
        // the middle of the whole control instead of a chosen segment.
        QTest::mouseClick(segments, Qt::LeftButton, {}, segments->segmentRect(plan ? 0 : 1).center());
        settleLayout();
    }
};

TEST_F(StructureFilterSheets, ChoosingARoomFiltersAtOnceAndMarksExactlyThatRow)
{
    OmStructureFilterSideSheet* sheet = openFilter(false, true);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(markedRows(sheet), QStringList { QStringLiteral("f1") });
    tap(row(sheet, "r2"));
    // Read without waiting, so the mark must not depend on the filter having finished its work.
    EXPECT_EQ(markedRows(sheet), QStringList { QStringLiteral("r2") }) << "the mark moves at once";
    ASSERT_TRUE(waitUntil([this] { return filter->state().selectedStructureId == QLatin1String("r2"); }));
    QStringList groupIds;
    for (const domain::Group& shown : *filter->state().filteredGroups)
        groupIds << shown.id();
    // Sorted because the order of the filtered groups is not what is being checked.
    groupIds.sort();
    // The meeting room holds the corridor's light and a sensor of the office.
    EXPECT_EQ(groupIds, (QStringList { QStringLiteral("g1"), QStringLiteral("g3") }));
    EXPECT_EQ(openedSheet(), sheet) << "the sheet stays open";

    tap(row(sheet, "b1"));
    // Waiting for a condition would prove nothing here, as "r2" is already selected; settling
    // gives an unwanted change the time to appear.
    settle();
    EXPECT_EQ(filter->state().selectedStructureId, QStringLiteral("r2")) << "a building is no filter";
    EXPECT_EQ(markedRows(sheet), QStringList { QStringLiteral("r2") });
}

TEST_F(StructureFilterSheets, ViewToggleIsUsableOnlyWhereAPlanCanBeDrawn)
{
    OmStructureFilterSideSheet* sheet = openFilter(false, true);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(toggle(sheet), nullptr);
    // The steps run one after another on the same open sheet, so each starts from the choice
    // before it. Choosing "r3", the room without an outline, expects the toggle to be loading and
    // its child disabled.
    const struct
    {
        const char* choice;
        bool usable;
    } rows[] { { "r1", true }, { "r3", false }, { "", true } };
    for (const auto& step : rows) {
        SCOPED_TRACE(step.choice);
        // An empty choice taps the reset button instead of a row.
        if (*step.choice)
            tap(row(sheet, step.choice));
        else
            tap(find(QStringLiteral("ResetFilterButton"), sheet));
        EXPECT_EQ(toggle(sheet)->isLoading(), !step.usable);
        EXPECT_EQ(toggle(sheet)->child()->isEnabled(), step.usable);
    }
    EXPECT_EQ(openedSheet(), sheet) << "a reset in the full form keeps the sheet open";
    EXPECT_EQ(markedRows(sheet), QStringList {}) << "and clears the mark";
    // The mark is cleared at once, but the filter's own state may follow later.
    ASSERT_TRUE(waitUntil([this] { return !filter->state().filterActive; }));
}

TEST_F(StructureFilterSheets, ToggleWithoutApexOrWhenNotAskedForIsNotOffered)
{
    // The persona is an apex one, so it is the second argument, false, that keeps the toggle out
    // of the sheet.
    EXPECT_EQ(toggle(openFilter(false, false)), nullptr);
}

TEST_F(StructureFilterSheets, AViewChoiceReachesTheSheetHolderFirstThenTheFilter)
{
    OmStructureFilterSideSheet* sheet = openFilter(false, true);
    ASSERT_NE(sheet, nullptr);
    // The plan has to be visible at the start, otherwise choosing the lists would change nothing
    // and no state would be sent.
    ASSERT_TRUE(filter->state().isFloorPlanVisible);
    // Both listeners append to this one list, so the position of an entry shows which holder sent
    // its state first.
    QStringList order;
    auto sheetWatch
        = sheet->holder()->stream().listen([&order](const app::StructureFilteredSideSheetState& state) {
              order << QStringLiteral("sheet ")
                      + (state.isFloorPlanVisible ? QStringLiteral("plan") : QStringLiteral("lists"));
          });
    auto filterWatch = filter->stream().listen([&order](const app::StructureFilterState& state) {
        order << QStringLiteral("filter ")
                + (state.isFloorPlanVisible ? QStringLiteral("plan") : QStringLiteral("lists"));
    });
    chooseView(sheet, false);
    ASSERT_TRUE(waitUntil([&order] { return order.size() >= 2; }));
    // Only the first two entries count; states sent after them do not affect the check.
    EXPECT_EQ(
        order.mid(0, 2), (QStringList { QStringLiteral("sheet lists"), QStringLiteral("filter lists") }));
}

TEST_F(StructureFilterSheets, InputsPlanViewListsFloorsRoomsAndGroupsAndAGroupOpensItsPlanPage)
{
    // With true for the groups page and the plan visible, the sheet shows FilterAndGroupsSideSheet
    // in place of the selection tree.
    OmStructureFilterSideSheet* sheet = openFilter(true, true);
    ASSERT_NE(sheet, nullptr);
    auto* tree = find<FilterAndGroupsSideSheet>(QStringLiteral("FilterAndGroupsSideSheet"), sheet);
    ASSERT_NE(tree, nullptr) << "the plan view of the inputs shows the floors, rooms and groups";
    EXPECT_EQ(find(QStringLiteral("StructureSelectionTree"), sheet), nullptr);
    // "f1" is selected because the session starts on it. "f2" and its room "r3" have no outline,
    // so they are listed but disabled, which the loop reads as a loading shimmer.
    const struct
    {
        const char* id;
        bool enabled;
        bool selected;
    } entries[] { { "f1", true, true }, { "r1", true, false }, { "r2", true, false }, { "f2", false, false },
        { "r3", false, false } };
    for (const auto& entry : entries) {
        auto* shown
            = find<ui::OmShimmer>(FilterAndGroupsSideSheet::entryKey(QString::fromLatin1(entry.id)), tree);
        ASSERT_NE(shown, nullptr) << entry.id;
        EXPECT_EQ(shown->isLoading(), !entry.enabled) << entry.id;
        EXPECT_EQ(shown->property("selected").toBool(), entry.selected) << entry.id;
    }
    QWidget* office = find(FilterAndGroupsSideSheet::groupEntryKey(QStringLiteral("g1")), tree);
    ASSERT_NE(office, nullptr);
    tap(office);
    // The tap both closes the sheet and opens a page, and the closing needs time before the
    // overlay is empty.
    QTest::qWait(400);
    EXPECT_EQ(openedSheet(), nullptr) << "the sheet is closed";
    ui::RouterView* inputs = inputsRouter();
    ASSERT_EQ(inputs->stackNames().constLast(), QStringLiteral("FloorPlanGroupDetailsRoute"));
}

TEST_F(StructureFilterSheets, SwitchingTheInputsSheetToListsBringsTheRadioTreeBack)
{
    OmStructureFilterSideSheet* sheet = openFilter(true, true);
    ASSERT_NE(sheet, nullptr);
    chooseView(sheet, false);
    // chooseView handles only events that are already pending; the short wait lets the new view
    // state reach the sheet and replace its content.
    QTest::qWait(50);
    EXPECT_NE(find(QStringLiteral("StructureSelectionTree"), sheet), nullptr);
    EXPECT_EQ(find(QStringLiteral("FilterAndGroupsSideSheet"), sheet), nullptr);
}

TEST_F(StructureFilterSheets, CompactFilterResetsAndCollapses)
{
    // This compact form stands directly in the column, without an overlay or a side sheet.
    auto* header = add(new ui::OmSideSheetFilterHeader(QStringLiteral("Select/deselect groups")));
    ui::StructureFilterExpansionTile* tile = header->expansionTile();
    // The tile starts collapsed, and its rows can be clicked only once it is open.
    tap(find(QStringLiteral("StructureFilterExpansionTileHeader"), tile));
    ASSERT_TRUE(tile->isExpanded());
    // The compact form offers neither the plan's list nor the view toggle, even though the session
    // is an apex one with the plan visible.
    EXPECT_EQ(find(QStringLiteral("FilterAndGroupsSideSheet"), tile), nullptr);
    EXPECT_EQ(find(QStringLiteral("StructureFilterViewToggle"), tile), nullptr);
    tap(row(tile, "r1"));
    ASSERT_TRUE(waitUntil([this] { return filter->state().selectedStructureId == QLatin1String("r1"); }));
    tap(find(QStringLiteral("ResetFilterButton"), tile));
    // A reset collapses this form, whereas the full sheet stays open after one.
    EXPECT_FALSE(tile->isExpanded());
    // No wait here: the reset has to take effect within the tap and its settling.
    EXPECT_FALSE(filter->state().filterActive);
}

TEST_F(StructureFilterSheets, FilterButtonShowsWhetherAFilterIsActive)
{
    auto* button = add(new ui::OmFilterButton(false, false));
    settleLayout();
    // The filter already stands on "f1", so the button starts in its active form.
    EXPECT_NE(find(QStringLiteral("activeFilterButton"), button), nullptr);
    filter->resetFilter();
    // The button changes form by holding a child with another object name, which is why the test
    // searches again on each try.
    ASSERT_TRUE(waitUntil(
        [this, button] { return find(QStringLiteral("inactiveFilterButton"), button) != nullptr; }));
    tap(button->button());
    QTest::qWait(400);
    EXPECT_NE(openedSheet(), nullptr);
}

TEST_F(StructureFilterSheets, HeaderLosesFocusWhenItsPageIsCoveredOrTheWindowMinimised)
{
    // Shared: the header outlives this body and loses its focus again when the fixture closes the window.
    const auto lost = std::make_shared<int>(0);
    // The last argument is the page whose covering counts as a loss of focus; the header itself
    // stands in the fixture's column, outside that page.
    auto* header = add(new ui::OmSideSheetFilterHeader(
        QStringLiteral("Select/deselect groups"), [lost] { ++*lost; }, inputsPage()));
    inputsRouter()->push(ui::PageRouteInfo(QStringLiteral("GroupDetailsRoute")));
    settleLayout();
    EXPECT_EQ(*lost, 1);
    // Uncovering the page must not count as a loss: the push gives 1 and minimising gives 2, so an
    // extra call on pop would make the last check see 3.
    inputsRouter()->pop();
    window->showMinimized();
    settleLayout();
    EXPECT_EQ(*lost, 2);
    window->showNormal();
    // The window owns the header through its layout; the variable itself is not needed any
    // further.
    Q_UNUSED(header);
}

} // namespace
} // namespace test::light_management
