#include "application/floor_plan/floor_plan_renderer_cubit.h"
#include "application/light_management/group_management/floor_plan_details_sheet_cubit.h"
#include "floor_plan_group_fixture.h"
#include "presentation/floor_plan/floor_plan_renderer.h"
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_details_sheet.h"
#include "presentation/quorvane_session/input_management/floor_plan_group_details_page/floor_plan_sheet_button_row.h"
#include "presentation/utils/om_widgets/color_circle.h"
#include "presentation/utils/om_widgets/om_app_bar.h"
#include "presentation/utils/om_widgets/om_label.h"
#include "presentation/utils/om_widgets/om_snapping_sheet.h"
#include "presentation/utils/styles/om_group_colors.h"
#include "support/controller/automation_state.h"
#include "support/ui/animation_clock.h"

#include <QTest>

namespace test {
namespace {

using Ids = foundation::OrderedSet<QString>;
using Json = ResourceStore::Json;

bool opaqueEverywhere(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() != 255)
                return false;
    return true;
}

class FloorPlanGroupDetailsTest : public FloorPlanGroupFixture
{
protected:
    // The sheet's height at full extent: the area over the plan without the buttons.
    int fullHeight() const
    {
        return page()->sheet()->parentWidget()->height() - page()->sheet()->buttons()->height();
    }
    QColor groupCircle() const
    {
        auto* circle = find<ui::ColorCircle>(QStringLiteral("FloorPlanSheetGroupColor"));
        return circle ? circle->color() : QColor();
    }
    void openOverview()
    {
        clickHandle();
        ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("FloorPlanSheetOverview")) != nullptr; }));
        settle(1100);
    }
};

// The sheet starts collapsed with the group's counts; its handle opens it in one second to the whole height
// and closes it again; a drag past half the window opens it, a short one snaps back.
TEST_F(FloorPlanGroupDetailsTest, theHandleAndADragOpenAndCloseTheSheet)
{
    ASSERT_NO_FATAL_FAILURE(openPage(QStringLiteral("g1")));
    EXPECT_EQ(page()->title()->titleLabel()->text(), QStringLiteral("Office"));
    EXPECT_EQ(page()->title()->subtitleLabel()->text(), QStringLiteral("Ground floor"));
    EXPECT_EQ(collapsedTitle(), QStringLiteral("Group details"));
    EXPECT_EQ(shownCounts(), QStringList({ "lights 1", "sensors 0", "switches 0" }));
    EXPECT_TRUE(buttonShown("FloorPlanDetailsSheetKeys.trigger"));
    const int collapsed = surface()->height();
    EXPECT_NEAR(collapsed, std::lround(190.0 / root().window()->height() * fullHeight()), 2);
    shoot(QStringLiteral("floor_plan_group_collapsed"));

    {
        // Halfway is half a second of the animation's own time, however late the test gets to look.
        AnimationClock clock;
        clickHandle();
        EXPECT_TRUE(sheetState().isExpanded);
        EXPECT_TRUE(surface()->isAnimating());
        clock.moveOn(std::chrono::milliseconds(500));
        EXPECT_GT(surface()->height(), collapsed);
        EXPECT_LT(surface()->height(), fullHeight()) << "halfway through the second";
        clock.moveOn(std::chrono::milliseconds(500));
        EXPECT_FALSE(surface()->isAnimating());
        EXPECT_EQ(surface()->height(), fullHeight());
    }
    EXPECT_TRUE(find(QStringLiteral("OmContextMenu")));
    shoot(QStringLiteral("floor_plan_group_expanded"));

    clickHandle();
    settle(1200);
    EXPECT_FALSE(sheetState().isExpanded);
    EXPECT_EQ(surface()->height(), collapsed);

    const QPoint handle = surface()->handleTapArea().center();
    drag(surface(), handle, handle - QPoint(0, root().window()->height() / 2 + 50));
    EXPECT_TRUE(sheetState().isExpanded);
    settle(500);
    EXPECT_EQ(surface()->height(), fullHeight());
    const QPoint top = surface()->handleTapArea().center();
    drag(surface(), top, top + QPoint(0, 100));
    EXPECT_TRUE(sheetState().isExpanded) << "still higher than half the window";
    settle(500);
    EXPECT_EQ(surface()->height(), fullHeight());
}

// The sheet casts the kit's sheet shadow on the plan along its left and top edges, beside its surface and its
// buttons, as the plan would otherwise run into the sheet's background unseparated.
TEST_F(FloorPlanGroupDetailsTest, theSheetCastsItsShadowOnThePlan)
{
    ASSERT_NO_FATAL_FAILURE(openPage(QStringLiteral("g1")));
    ui::FloorPlanDetailsSheet* sheet = page()->sheet();
    const QImage picture = sheet->grab().toImage();
    const QRect sheetSurface = surface()->geometry();
    const QRect buttons = sheet->buttons()->geometry();
    const struct
    {
        const char* edge;
        QPoint outside;
    } edges[] = { { "left of the surface", QPoint(sheetSurface.left() - 2, sheetSurface.center().y()) },
        { "left of the buttons", QPoint(buttons.left() - 2, buttons.center().y()) },
        { "above the surface", QPoint(sheetSurface.center().x(), sheetSurface.top() - 2) } };
    for (const auto& [edge, outside] : edges) {
        ASSERT_TRUE(picture.valid(outside)) << edge << ": the sheet has no room for its shadow";
        EXPECT_GT(picture.pixelColor(outside).alpha(), 0) << edge;
    }
}

// The surface and the buttons paint all of their area, so the sheet shades only the plan beside them and Qt
// paints nothing beneath them: painting the shadow and the plan under them cost each frame several ms.
TEST_F(FloorPlanGroupDetailsTest, theSheetShadesOnlyThePlanBesideItsOpaqueParts)
{
    ASSERT_NO_FATAL_FAILURE(openPage(QStringLiteral("g1")));
    ui::FloorPlanDetailsSheet* sheet = page()->sheet();
    QImage own(sheet->size(), QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::transparent);
    sheet->QWidget::render(&own, {}, {}, QWidget::RenderFlags());
    const struct
    {
        const char* part;
        QWidget* widget;
    } parts[] = { { "surface", surface() }, { "buttons", sheet->buttons() } };
    for (const auto& [part, widget] : parts) {
        const QRect area = widget->geometry();
        for (const QPoint inside : { area.topLeft(), area.center(), area.bottomRight() })
            EXPECT_EQ(own.pixelColor(inside).alpha(), 0) << part << ": shadow under it";
        EXPECT_TRUE(widget->testAttribute(Qt::WA_OpaquePaintEvent)) << part;
        QImage alone(widget->size(), QImage::Format_ARGB32_Premultiplied);
        alone.fill(Qt::transparent);
        widget->render(&alone, {}, {}, QWidget::RenderFlags());
        EXPECT_TRUE(opaqueEverywhere(alone)) << part;
    }
}

// A rectangle drawn while the selection is off switches it on: a new luminaire and a sensor of no group
// count as additions; Cancel ends the selection and clears the plan's marks.
TEST_F(FloorPlanGroupDetailsTest, aRectangleCountsWhatItAddsAndCancelClearsThePlan)
{
    ASSERT_NO_FATAL_FAILURE(openPage(QStringLiteral("g1")));
    dragRectangleAround(QStringLiteral("multi"), QStringLiteral("store"));
    ASSERT_TRUE(waitUntil([this] { return !sheetState().selectedPhysicalSensors.isEmpty(); }))
        << sheetState().toString().toStdString() << " plan "
        << renderer()->cubit()->state().selectedIds.values().size();
    settle(300);
    EXPECT_EQ(collapsedTitle(), QStringLiteral("Device selection"));
    EXPECT_EQ(shownCounts(), QStringList({ "lights 2 ( +1 )", "sensors 1 ( +1 )", "switches 0" }));
    EXPECT_TRUE(buttonShown("FloorPlanDetailsSheetKeys.cancel"));
    EXPECT_TRUE(acceptEnabled());
    EXPECT_EQ(
        renderer()->cubit()->state().selectedIds, Ids({ QStringLiteral("multi"), QStringLiteral("store") }));
    shoot(QStringLiteral("floor_plan_group_selecting"));

    // Taking the group's own luminaire as well turns it into a removal, but the counts stay additions.
    QTest::mouseClick(renderer(), Qt::LeftButton, {}, planPoint(QStringLiteral("desk")));
    ASSERT_TRUE(waitUntil([this] { return sheetState().selectedPhysicalLights.size() == 2; }));
    settle(200);
    EXPECT_EQ(shownCounts(), QStringList({ "lights 2 ( +1 )", "sensors 1 ( +1 )", "switches 0" }));

    tap(find(QStringLiteral("FloorPlanDetailsSheetKeys.cancel")));
    settle(300);
    EXPECT_FALSE(sheetState().selectionActive);
    EXPECT_TRUE(renderer()->cubit()->state().selectedIds.isEmpty());
    EXPECT_TRUE(buttonShown("FloorPlanDetailsSheetKeys.trigger"));
    EXPECT_EQ(shownCounts(), QStringList({ "lights 1", "sensors 0", "switches 0" }));
}

// Accept stays off until something is selected or unticked. With the presence function of the multi-sensor
// unticked, Accept adds the new luminaire and the daylight function, then takes the group's own luminaire
// out, and the presence function stays out of the group.
TEST_F(FloorPlanGroupDetailsTest, acceptWritesTheAdditionsFirstThenTheRemovals)
{
    ASSERT_NO_FATAL_FAILURE(openPage(QStringLiteral("g1")));
    tap(find(QStringLiteral("FloorPlanDetailsSheetKeys.trigger")));
    settle(300);
    EXPECT_FALSE(acceptEnabled());
    for (const char* position : { "store", "multi", "desk" })
        QTest::mouseClick(renderer(), Qt::LeftButton, {}, planPoint(QLatin1String(position)));
    ASSERT_TRUE(waitUntil([this] { return sheetState().selectedDevices().size() == 3; }));
    settle(200);
    EXPECT_TRUE(acceptEnabled());
    clickHandle();
    ASSERT_TRUE(
        waitUntil([this] { return find(QStringLiteral("FloorPlanSheetDeviceSelection")) != nullptr; }));
    settle(1100);
    shoot(QStringLiteral("floor_plan_group_selection_expanded"));
    tap(find(QStringLiteral("FloorPlanSheetSensors"))
            ->findChild<QWidget*>(QStringLiteral("ExpandableDeviceTileHeader")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("SensorFunction_ms2")) != nullptr; }));
    settle(200);
    tap(find(QStringLiteral("SensorFunction_ms2")));
    ASSERT_TRUE(waitUntil([this] { return !sheetState().deselectedLogicalDevices.isEmpty(); }));
    settle(200);
    const qsizetype mark = requestMark();
    tap(find(QStringLiteral("FloorPlanDetailsSheetKeys.confirm")));
    ASSERT_TRUE(waitUntil([this] { return !sheetState().selectionActive; }, std::chrono::seconds(10)));
    waitUntilQuiet(std::chrono::milliseconds(300), std::chrono::seconds(5));
    EXPECT_EQ(memberWrites(mark), QStringList({ "add dl1", "add ms1", "remove dl2" }))
        << writesSince(mark).join(u'\n').toStdString();
    EXPECT_EQ(shownCounts(), QStringList({ "lights 1", "sensors 1", "switches 0" }));
}

// A group without a colour of its own shows its palette colour; a chosen colour is stored as its ARGB value
// and the circle follows.
TEST_F(FloorPlanGroupDetailsTest, theColourDialogStoresTheChosenArgbValue)
{
    ASSERT_NO_FATAL_FAILURE(openPage(QStringLiteral("g1")));
    ASSERT_NO_FATAL_FAILURE(openOverview());
    EXPECT_EQ(groupCircle(), ui::OmGroupColors::getColorById(QStringLiteral("g1")));
    tap(find(QStringLiteral("FloorPlanSheetColor")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("ColorOption_5")) != nullptr; }));
    settle(300);
    shoot(QStringLiteral("floor_plan_group_colour_dialog"));
    const qsizetype mark = requestMark();
    tap(find(QStringLiteral("ColorOption_5")));
    ASSERT_TRUE(waitUntil(
        [this] { return groupCircle() == QColor::fromRgba(0xFF007AFFu); }, std::chrono::seconds(10)))
        << writesSince(mark).join(u'\n').toStdString();
    EXPECT_TRUE(waitUntil([this] { return find(QStringLiteral("ColorOption_5")) == nullptr; }))
        << "the dialog closes";
    EXPECT_TRUE(writesSince(mark).join(u'\n').contains(QStringLiteral("color: 4278221567")))
        << writesSince(mark).join(u'\n').toStdString();
}

// The office group's presence control reads the multi-sensor's presence function, so the multi-sensor is a
// member of the group.
class MemberSensorTest : public FloorPlanGroupDetailsTest
{
protected:
    void installInstallation() override
    {
        FloorPlanGroupDetailsTest::installInstallation();
        ResourceStore& store = controller->resources();
        const std::string sensorGroup = "rest/devices/controls/sensors/groups/msg2";
        const Json presence { { "id", "ms2" }, { "type", "identifiablemotionsensor" },
            { "url", "rest/devices/controls/sensors/ms2" }, { "name", "Multi-sensor;MotionSensor 2" } };
        store.addListed(QStringLiteral("rest/devices/controls/sensors/groups"), "groups", "groupCount",
            { { "id", "msg2" }, { "name", "motionsensorgroup for group Office" },
                { "type", "motionsensorgroup" }, { "url", sensorGroup }, { "deviceCount", 1 } },
            { { "motionDetected", false }, { "motionOperation", "Single" },
                { "devices", Json::array({ presence }) } });
        const Json office { { "id", "g1" }, { "name", "Office" },
            { "url", "rest/devices/lights/groups/g1" } };
        store.addListed(QStringLiteral("rest/devices/taskmodules"), "modules", "moduleCount",
            { { "active", false }, { "id", "msc2" }, { "name", "motionsensorcontrol for group Office" },
                { "type", "motionsensorcontrol" }, { "url", "rest/devices/taskmodules/msc2" } },
            withTaskModuleDefaults({ { "input", sensorGroup }, { "outputs", Json::array({ office }) },
                { "links", Json::array() }, { "scenes", Json::array() },
                { "type", "motionsensorcontrol" } }));
    }
};

// A rectangle over a new luminaire and the member sensor adds: the counts are those of the union and only
// the luminaire counts as a change. Without the luminaire only a removal is left: the sensors shrink.
TEST_F(MemberSensorTest, aRectangleOverANewLuminaireAndAMemberSensorCountsTheUnion)
{
    ASSERT_NO_FATAL_FAILURE(openPage(QStringLiteral("g1")));
    EXPECT_EQ(shownCounts(), QStringList({ "lights 1", "sensors 1", "switches 0" }))
        << sheetState().toString().toStdString();
    dragRectangleAround(QStringLiteral("multi"), QStringLiteral("store"));
    ASSERT_TRUE(waitUntil([this] {
        return sheetState().selectedPhysicalLights.size() == 1
            && sheetState().selectedPhysicalSensors.size() == 1;
    })) << sheetState().toString().toStdString();
    settle(300);
    EXPECT_EQ(shownCounts(), QStringList({ "lights 2 ( +1 )", "sensors 1", "switches 0" }));
    shoot(QStringLiteral("floor_plan_group_member_sensor"));

    QTest::mouseClick(renderer(), Qt::LeftButton, {}, planPoint(QStringLiteral("store")));
    ASSERT_TRUE(waitUntil([this] { return sheetState().selectedPhysicalLights.isEmpty(); }));
    settle(200);
    EXPECT_EQ(shownCounts(), QStringList({ "lights 1", "sensors 0 ( -1 )", "switches 0" }));
}

// Whatever the answer to the delete confirmation, the page is left; a cancelled one deletes nothing.
TEST_F(FloorPlanGroupDetailsTest, cancellingTheDeletionStillLeavesThePage)
{
    ASSERT_NO_FATAL_FAILURE(openPage(QStringLiteral("g1")));
    ASSERT_NO_FATAL_FAILURE(openOverview());
    tap(find(QStringLiteral("FloorPlanSheetDelete")));
    ASSERT_TRUE(waitUntil([this] { return find(QStringLiteral("DeleteGroupDialog")) != nullptr; }));
    settle(300);
    const qsizetype mark = requestMark();
    tap(find(QStringLiteral("OmDialogCancel")));
    ASSERT_TRUE(waitUntil([this] { return inputsStack().size() == 1; }));
    EXPECT_TRUE(writesSince(mark).filter(QStringLiteral("DELETE")).isEmpty())
        << writesSince(mark).join(u'\n').toStdString();
}

} // namespace
} // namespace test
