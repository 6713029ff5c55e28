/*
 * Tests the geometry and the selection logic of the plan's state. Operations return a new state,
 * so the tests chain them: init sets the area, updateRooms turns the rooms into display
 * coordinates and picks the scale, and gestures, turns and taps work on the result. Screen points
 * are measured from the centre of the area, with the offset in pixels; display points are in plan
 * units with y downwards. Selections go through a callback, played by Screen, whose answer decides
 * what is selected. Many cases are tables of rows worked out by hand.
 */
#include "application/floor_plan/floor_plan_renderer_state.h"
#include "support/floor_plan/floor_plan_fixture.h"

#include <gtest/gtest.h>

#include <QDebug>

namespace {

using namespace app;
using namespace test::floor_plan;
using domain::DeviceType;
using domain::LightType;

constexpr double eps = 1e-9;

FloorPlanIds ids(std::initializer_list<const char*> list)
{
    FloorPlanIds out;
    for (const char* id : list)
        out.insert(QString::fromLatin1(id));
    return out;
}

// A callback that records every event and answers what the test sets.
struct Screen
{
    // No value means no answer and changes nothing. It is looked up at each event, so a test can
    // change it between steps.
    std::optional<FloorPlanIds> answer;
    QList<FloorPlanRenderEvent> events;

    FloorPlanCallback callback()
    {
        // Captures this: the screen must outlive the states that hold the callback, so declare it
        // first.
        return std::make_shared<const FloorPlanCallbackFunction>([this](const FloorPlanRenderEvent& event) {
            events.append(event);
            return answer;
        });
    }
};

// init alone leaves the scale at 0 and the plan empty. updateRooms then sets size, scale, limits
// and the flags of the positions, so many geometry tests start here.
FloorPlanRendererState stateWith(const FloorPlanRooms& rooms, QSizeF area,
    FloorPlanRenderMode mode = FloorPlanRenderMode::normal, FloorPlanCallback callback = nullptr,
    std::optional<QString> groupId = std::nullopt)
{
    return FloorPlanRendererState::init(
        std::move(callback), area.width(), area.height(), 110, mode, std::move(groupId))
        .updateRooms(rooms);
}

FloorPlanRenderEvent tapOn(const QString& id)
{
    FloorPlanRenderEvent event;
    event.ids = { id };
    return event;
}

TEST(FloorPlanRendererState, InitialState)
{
    const FloorPlanRendererState state = FloorPlanRendererState::init(
        nullptr, 300, 200, 110, FloorPlanRenderMode::multiSelect, QStringLiteral("g"));
    EXPECT_EQ(state.parentSize, QSizeF(300, 200));
    EXPECT_EQ(state.parentOffset, QPointF(110, 84));
    EXPECT_EQ(state.mode, FloorPlanGestureMode::idle);
    EXPECT_EQ(state.scale, 0);
    EXPECT_EQ(state.size, QSizeF(0, 0));
    EXPECT_EQ(state.currentGroupId, QStringLiteral("g"));
    EXPECT_TRUE(state.toString().startsWith(
        QStringLiteral("FloorPlanRendererState(parentSize: Size(300.0, 200.0), callback: ")));
}

// The smallest scale fits the whole plan: min(1000 / 20, 400 / 10) = 40, but at least 1. In each
// row with a real plan the largest is the smallest times the plan's shorter side, 40 x 10 = 400.
// The current scale is then brought into that range: 0 gives 40, 1000 gives 400, 100 stays. A plan
// with a zero side gives 1, 1, 1, which avoids a division by zero.
TEST(FloorPlanRendererState, CalcScale)
{
    struct Row
    {
        QSizeF plan;
        double current;
        QSizeF area;
        FloorPlanScale expected;
    };
    const Row rows[] = {
        { QSizeF(20, 10), 0, QSizeF(1000, 400), { 40, 400, 40 } },
        { QSizeF(20, 10), 1000, QSizeF(1000, 400), { 40, 400, 400 } },
        { QSizeF(20, 10), 100, QSizeF(1000, 400), { 40, 400, 100 } },
        // Never less than one pixel per unit, even when the plan then does not fit.
        { QSizeF(2, 1), 0, QSizeF(1, 1), { 1, 1, 1 } },
        // A plan shorter than one unit: the largest scale is below the smallest and wins.
        { QSizeF(0.5, 0.5), 0, QSizeF(1000, 1000), { 2000, 1000, 1000 } },
        { QSizeF(0, 0), 5, QSizeF(1000, 1000), { 1, 1, 1 } },
        { QSizeF(10, 0), 5, QSizeF(1000, 1000), { 1, 1, 1 } },
    };
    for (const Row& row : rows) {
        const FloorPlanScale got = FloorPlanRendererState::calcScale(row.plan, row.current, row.area);
        EXPECT_NEAR(got.minLimit, row.expected.minLimit, eps) << row.plan.width() << "x" << row.plan.height();
        EXPECT_NEAR(got.maxFactor, row.expected.maxFactor, eps)
            << row.plan.width() << "x" << row.plan.height();
        EXPECT_NEAR(got.scale, row.expected.scale, eps) << row.plan.width() << "x" << row.plan.height();
    }
}

TEST(FloorPlanRendererState, FirstRoomsFitTheArea)
{
    // The room stands at (3, 7), but the size is that of the box around the rooms, so the empty
    // floor before it does not count.
    const FloorPlanRendererState state
        = stateWith(rooms({ room(QStringLiteral("r"), QPointF(3, 7), 20, 10) }), QSizeF(1000, 400));
    EXPECT_EQ(state.size, QSizeF(20, 10));
    EXPECT_DOUBLE_EQ(state.scale, 40);
    EXPECT_DOUBLE_EQ(state.minLimit, 40);
    EXPECT_DOUBLE_EQ(state.maxFactor, 400);
    EXPECT_EQ(state.offset, QPointF(0, 0));

    const FloorPlanRendererState empty = stateWith(rooms({}), QSizeF(1000, 400));
    EXPECT_EQ(empty.size, QSizeF(0, 0));
    EXPECT_EQ(empty.scale, 1);
}

TEST(FloorPlanRendererState, RoomsTurnIntoDisplayCoordinates)
{
    // Room A (4 x 2) at the plan's origin, room B (2 x 6) right of it: the floor's box is 6 x 6.
    const FloorPlanRendererState state
        = stateWith(rooms({ room(QStringLiteral("A"), QPointF(0, 0), 4, 2,
                                { position(QStringLiteral("a"), QPointF(1, 0.5)) }),
                        room(QStringLiteral("B"), QPointF(4, 0), 2, 6,
                            { position(QStringLiteral("b"), QPointF(1, 5)) }) }),
            QSizeF(600, 600));
    ASSERT_EQ(state.rooms.size(), 2);
    const FloorPlanRoom& a = state.rooms[0];
    // Flipped as floor height - y - room height: 6 - 0 - 2 = 4. Corners and positions flip inside
    // their room, as room height - y, so the position at 0.5 in a room 2 high lands at 1.5. The
    // order of the corners stays.
    EXPECT_EQ(a.offset, QPointF(0, 4)) << "y grows downwards: the low room sits at the bottom";
    EXPECT_EQ(a.corners, (QList<QPointF> { QPointF(0, 2), QPointF(4, 2), QPointF(4, 0), QPointF(0, 0) }));
    EXPECT_EQ(a.devicePositions.values()[0].position, QPointF(1, 1.5));
    const FloorPlanRoom& b = state.rooms[1];
    EXPECT_EQ(b.offset, QPointF(4, 0));
    EXPECT_EQ(b.devicePositions.values()[0].position, QPointF(1, 1));
}

// A floor holds thousands of devices and every state of the plan copies its positions: the copies hold the
// groups the service made, not copies of them.
TEST(FloorPlanRendererState, PositionsShareTheirDevicesGroups)
{
    domain::Group::Fields fields;
    fields.id = QStringLiteral("g");
    fields.name = domain::GroupName::withoutValidation(QStringLiteral("g"));
    fields.lightIds = { QStringLiteral("l1") };
    const FloorPlanRooms given = rooms({ room(QStringLiteral("A"), QPointF(0, 0), 4, 2,
        { position(QStringLiteral("a"), QPointF(1, 0.5),
            { device(QStringLiteral("l1"), { domain::Group(fields) }) }) }) });
    // Returns the address of the first light id. Equal addresses mean the same stored data, where
    // equal values would also pass for a deep copy.
    const auto lightIdsOf = [](const FloorPlanRoom& room) {
        const FloorPlanDevice& device = room.devicePositions.values()[0].devices.values()[0];
        return &device.groups->values()[0].lightIds().values()[0];
    };
    const FloorPlanRendererState state = stateWith(given, QSizeF(600, 600));
    ASSERT_EQ(state.rooms.size(), 1);
    EXPECT_EQ(lightIdsOf(state.rooms[0]), lightIdsOf(given.rooms.values()[0]));
    EXPECT_EQ(lightIdsOf(state.rotate(1).rooms[0]), lightIdsOf(given.rooms.values()[0]));
}

TEST(FloorPlanRendererState, AChangedFocusZoomsToTheRoomAndTurnsBack)
{
    const auto floor = rooms(
        { room(QStringLiteral("A"), QPointF(0, 0), 4, 2), room(QStringLiteral("B"), QPointF(4, 0), 2, 6) });
    // The state is turned once before the focus changes, to show that a new focus also sets the
    // rotation back to 0.
    const FloorPlanRendererState first = stateWith(floor, QSizeF(1000, 400)).rotate(1);
    auto focused = floor;
    focused.focusedId = QStringLiteral("B");
    const FloorPlanRendererState state = first.updateRooms(focused);

    // Room B is 2 x 6, so min(1000 / 2, 400 / 6) = 66.7 fits it. Its centre is at x = 5 and the
    // plan's at 3, so the offset is (3 - 5) x 66.7 = -133.3 to bring the room to the middle.
    // Vertically both centres are at 3.
    const double fit = 400.0 / 6;
    EXPECT_NEAR(state.scale, fit, eps);
    EXPECT_NEAR(state.offset.x(), (3 - 5) * fit, eps);
    EXPECT_NEAR(state.offset.y(), 0, eps);
    EXPECT_EQ(state.rotation, 0);
    EXPECT_NEAR(state.maxFactor, 6 * fit, eps) << "the limits stay those of the whole plan";

    // The same focus again keeps the view; an unknown room fits the whole plan at the centre.
    const FloorPlanRendererState moved = state.handlePointerMoveEvent(QPointF(5, 5));
    // The offset is (5, 5), not (-128.3, 5): unless a rectangle is being drawn,
    // handlePointerMoveEvent takes the new offset itself, not a step to add.
    EXPECT_EQ(moved.updateRooms(focused).offset, QPointF(5, 5));
    focused.focusedId = QStringLiteral("nowhere");
    EXPECT_EQ(moved.updateRooms(focused).offset, QPointF(0, 0));
}

// The first argument is half of area minus plan, the free margin when centred and negative when
// the plan is larger; the second is the offset. Near is their sum, far their difference. When one
// gap is positive and the other negative, the rows expect a correction against the offset's
// direction: the smaller of the positive gap less 100 px and the size of the negative one. That is
// min(500 - 100, 100) = 100 in the first row and min(200 - 100, 600) = 100 in the second.
TEST(FloorPlanRendererState, SnapDimension)
{
    struct Row
    {
        double a, b, expected;
    };
    const Row rows[] = {
        // Area 800, plan 400 on screen, offset 300: near 500, far -100.
        { 200, 300, -100 },
        // Plan 1200 in 800, offset 400: near 200, far -600; 100 px stay free at the start.
        { -200, 400, -100 },
        // The mirror cases.
        { 200, -300, 100 },
        { -200, -400, 100 },
        // Fits, or overhangs on both sides: never moved.
        { 200, 50, 0 },
        { -200, 0, 0 },
        { -200, 150, 0 },
    };
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(FloorPlanRendererState::snapDimension(row.a, row.b), row.expected)
            << row.a << ", " << row.b;
}

TEST(FloorPlanRendererState, ReleaseSnapsTheDraggedPlan)
{
    // 20 x 10 at scale 40 in 1000 x 400 is 800 x 400 on screen: 100 px free on either side horizontally.
    FloorPlanRendererState state
        = stateWith(rooms({ room(QStringLiteral("r"), QPointF(0, 0), 20, 10) }), QSizeF(1000, 400));
    // The margin is (1000 - 800) / 2 = 100, so the correction is -200 and the offset ends at 100,
    // with the plan's right edge on the area's. Vertically the plan fills the area and the offset
    // is 0, so nothing moves.
    state = state.startMoving().handlePointerMoveEvent(QPointF(300, 0)).endGesture();
    EXPECT_EQ(state.offset, QPointF(100, 0)) << "near 400, far -200: moved back by min(300, 200)";
    EXPECT_EQ(state.mode, FloorPlanGestureMode::idle);
}

TEST(FloorPlanRendererState, RotationWrapsAndCutsTheScale)
{
    const FloorPlanRendererState state
        = stateWith(rooms({ room(QStringLiteral("r"), QPointF(0, 0), 20, 10) }), QSizeF(1000, 400));
    // The rotation counts quarter turns and stays in 0 to 3. The remainder of a negative number is
    // negative in C++, so -1 has to be wrapped to 3, and five turns back from 0 also end at 3.
    EXPECT_EQ(state.rotate(-1).rotation, 3);
    EXPECT_EQ(state.rotate(1).rotate(1).rotate(1).rotate(1).rotation, 0);
    EXPECT_EQ(state.rotate(-1).rotate(-1).rotate(-1).rotate(-1).rotate(-1).rotation, 3);

    // The second argument is the wanted scale, not a factor; 1e6 is cut to the largest, 400.
    const FloorPlanRendererState zoomed = state.handleMouseScaling(QPointF(), 1e6);
    EXPECT_DOUBLE_EQ(zoomed.scale, 400);
    const FloorPlanRendererState turned = zoomed.rotate(1);
    EXPECT_DOUBLE_EQ(turned.scale, 200) << "10 x 20 in 1000 x 400: fit 20, largest 200";
    // 200 lies within the 40 to 400 of the plan as it was, so nothing raises it again.
    EXPECT_DOUBLE_EQ(turned.rotate(-1).scale, 200) << "turning back does not restore the scale";
}

TEST(FloorPlanRendererState, WheelAndTrackpadZoomStayInTheLimits)
{
    const FloorPlanRendererState state
        = stateWith(rooms({ room(QStringLiteral("r"), QPointF(0, 0), 20, 10) }), QSizeF(1000, 400))
              .handlePointerMoveEvent(QPointF(7, 9));
    const FloorPlanRendererState atMax = state.handleMouseScaling(QPointF(), 400);
    const FloorPlanRendererState step
        = atMax.handleMouseScaling(QPointF(), atMax.scale * FloorPlanRendererState::wheelStep);
    EXPECT_DOUBLE_EQ(step.scale, 400);
    EXPECT_EQ(step.offset, QPointF(7, 9));
    EXPECT_DOUBLE_EQ(state.handleMouseScaling(QPointF(), 1).scale, 40);

    // The pan replaces the offset: the result is (50, 60), not (57, 69).
    const FloorPlanRendererState pan = state.startMoving().handlePanZoomUpdate(1e9, QPointF(50, 60));
    EXPECT_DOUBLE_EQ(pan.scale, 400);
    EXPECT_EQ(pan.offset, QPointF(50, 60));
    EXPECT_EQ(pan.mode, FloorPlanGestureMode::moving);
    EXPECT_EQ(pan.handlePanZoomEnd().mode, FloorPlanGestureMode::idle);
}

TEST(FloorPlanRendererState, PinchKeepsThePointUnderTheFingers)
{
    FloorPlanRendererState state
        = stateWith(rooms({ room(QStringLiteral("r"), QPointF(0, 0), 20, 10) }), QSizeF(1000, 400))
              .handlePointerMoveEvent(QPointF(30, -20));
    const QPointF focal(700, 150);
    const QPointF centre(500, 200);
    const QPointF under = state.toDisplay(focal - centre);
    state = state.startGesture(focal, false);
    // Both factors count from the start of the gesture: 40 x 2.0 = 80, not 40 x 1.5 x 2.0 = 120.
    // The fingers are at (200, -50) from the centre, over the plan point (14.25, 4.25). To keep it
    // there at scale 80 the offset has to go from (30, -20) to (-140, 10).
    state = state.updateGesture(focal, 1.5);
    state = state.updateGesture(focal, 2.0);
    EXPECT_DOUBLE_EQ(state.scale, 80);
    const QPointF now = state.toScreen(under) + centre;
    EXPECT_NEAR(now.x(), focal.x(), 1e-6);
    EXPECT_NEAR(now.y(), focal.y(), 1e-6);

    const FloorPlanRendererState empty
        = stateWith(rooms({}), QSizeF(1000, 400)).startGesture(focal, false).updateGesture(focal, 2);
    EXPECT_FALSE(std::isnan(empty.offset.x()) || std::isnan(empty.offset.y()))
        << "an empty plan has no anchor to divide by";
}

TEST(FloorPlanRendererState, ScreenAndDisplayPointsMapBothWays)
{
    FloorPlanRendererState state
        = stateWith(rooms({ room(QStringLiteral("r"), QPointF(0, 0), 20, 10) }), QSizeF(1000, 400))
              .handlePointerMoveEvent(QPointF(13, -4));
    for (int turns = 0; turns < 4; ++turns) {
        const QPointF p(3, 7);
        const QPointF back = state.toDisplay(state.toScreen(p));
        EXPECT_NEAR(back.x(), p.x(), 1e-9) << turns;
        EXPECT_NEAR(back.y(), p.y(), 1e-9) << turns;
        state = state.rotate(1);
    }
    // One clockwise turn: the plan's top-left corner goes to the top-right.
    const FloorPlanRendererState turned
        = stateWith(rooms({ room(QStringLiteral("r"), QPointF(0, 0), 20, 10) }), QSizeF(1000, 400)).rotate(1);
    // From the plan's centre (10, 5) the corner lies at (-10, -5). A clockwise turn with y
    // downwards maps (x, y) to (-y, x), which gives (5, -10) before scaling: right of the centre
    // and above it.
    const QPointF corner = turned.toScreen(QPointF(0, 0));
    EXPECT_GT(corner.x(), 0);
    EXPECT_LT(corner.y(), 0);
}

TEST(FloorPlanRendererState, LabelSitsAtTheTurnedRoomsTopLeft)
{
    // One 4 x 2 room at scale 10: 40 x 20 px, or 20 x 40 px turned, always centred.
    FloorPlanRendererState state
        = stateWith(rooms({ room(QStringLiteral("r"), QPointF(0, 0), 4, 2) }), QSizeF(40, 40));
    // The area is square and the plan's longer side is 4 either way, so the fitting scale is 10 at
    // every rotation.
    ASSERT_DOUBLE_EQ(state.scale, 10);
    const QPointF expected[] = { QPointF(-20, -10), QPointF(-10, -20), QPointF(-20, -10), QPointF(-10, -20) };
    const double widths[] = { 40, 20, 40, 20 };
    for (int turns = 0; turns < 4; ++turns) {
        const FloorPlanRendererState turned = state.rotate(turns);
        ASSERT_DOUBLE_EQ(turned.scale, 10);
        // The label goes to the top left of the box the room covers on screen, not to wherever the
        // room's own first corner has turned; the width is that of the same box.
        const QPointF pos = turned.getLabelPos(turned.rooms[0]);
        EXPECT_NEAR(pos.x(), expected[turns].x(), eps) << turns;
        EXPECT_NEAR(pos.y(), expected[turns].y(), eps) << turns;
        EXPECT_DOUBLE_EQ(turned.getRoomWidth(turned.rooms[0]), widths[turns]) << turns;
    }
}

TEST(FloorPlanRendererState, SelectUndoRedo)
{
    struct Step
    {
        const char* tapped;
        std::optional<FloorPlanIds> answer;
        FloorPlanIds expected;
    };
    // Each step taps one id with a prepared answer. In multi-select the answer becomes selected,
    // or is taken away if the tapped id was selected already: {a, b} less {a} leaves {b}. In
    // normal mode the answer replaces the selection, and a tap on a selected id clears it.
    struct Row
    {
        const char* name;
        FloorPlanRenderMode mode;
        std::vector<Step> steps;
    };
    const Row rows[] = {
        { "multi: a answering {a, b}", FloorPlanRenderMode::multiSelect,
            { { "a", ids({ "a", "b" }), ids({ "a", "b" }) } } },
        { "multi: tap on a selected one takes the answer away", FloorPlanRenderMode::multiSelect,
            { { "a", ids({ "a", "b" }), ids({ "a", "b" }) }, { "a", ids({ "a" }), ids({ "b" }) } } },
        { "normal: a selected one clears whatever the answer", FloorPlanRenderMode::normal,
            { { "a", ids({ "a" }), ids({ "a" }) }, { "a", ids({ "a", "z" }), ids({}) },
                { "x", ids({ "x", "y" }), ids({ "x", "y" }) } } },
        { "normal: a new tap replaces", FloorPlanRenderMode::normal,
            { { "a", ids({ "a" }), ids({ "a" }) }, { "b", ids({ "b" }), ids({ "b" }) } } },
        { "no answer changes nothing", FloorPlanRenderMode::multiSelect, { { "a", std::nullopt, ids({}) } } },
    };
    for (const Row& row : rows) {
        Screen screen;
        FloorPlanRendererState state
            = FloorPlanRendererState::init(screen.callback(), 100, 100, 0, row.mode, std::nullopt);
        for (const Step& step : row.steps) {
            screen.answer = step.answer;
            const FloorPlanIds before = state.selectedIds;
            state = state.select(tapOn(QString::fromLatin1(step.tapped)));
            EXPECT_EQ(state.selectedIds, step.expected) << row.name;
            ASSERT_FALSE(screen.events.isEmpty());
            EXPECT_EQ(screen.events.last().selectedIds, before)
                << row.name << ": the screen sees the selection before the tap";
        }
    }

    Screen screen;
    FloorPlanRendererState state = FloorPlanRendererState::init(
        screen.callback(), 100, 100, 0, FloorPlanRenderMode::multiSelect, std::nullopt);
    screen.answer = ids({ "a", "b" });
    state = state.select(tapOn(QStringLiteral("a")));
    ASSERT_TRUE(state.hasUndo());
    EXPECT_FALSE(state.hasRedo());
    state = state.undo();
    EXPECT_EQ(state.selectedIds, ids({}));
    EXPECT_TRUE(state.hasRedo());
    state = state.redo();
    EXPECT_EQ(state.selectedIds, ids({ "a", "b" }));

    // A tap that changes nothing records nothing and keeps the redo stack.
    state = state.undo();
    screen.answer = std::nullopt;
    state = state.select(tapOn(QStringLiteral("q")));
    EXPECT_TRUE(state.hasRedo());
    EXPECT_FALSE(state.hasUndo());
    // An empty answer counts like no answer: the selection stays the same, so the history is not
    // touched.
    screen.answer = ids({});
    state = state.select(tapOn(QStringLiteral("q")));
    EXPECT_TRUE(state.hasRedo());
    // A new selection after an undo drops the redo stack.
    screen.answer = ids({ "c" });
    state = state.select(tapOn(QStringLiteral("c")));
    EXPECT_FALSE(state.hasRedo());
    EXPECT_EQ(state.undoStack, (QList<FloorPlanIds> { ids({}) }));

    // Out of history, undo and redo do nothing.
    const FloorPlanRendererState fresh
        = FloorPlanRendererState::init(nullptr, 1, 1, 0, FloorPlanRenderMode::multiSelect, std::nullopt);
    EXPECT_EQ(fresh.undo(), fresh);
    EXPECT_EQ(fresh.redo(), fresh);
}

TEST(FloorPlanRendererState, SettingTheSelectionKeepsTheHistoryAndNewRoomsClearIt)
{
    Screen screen;
    screen.answer = ids({ "a" });
    const auto floor = rooms({ room(QStringLiteral("r"), QPointF(0, 0), 2, 2) });
    FloorPlanRendererState state
        = stateWith(floor, QSizeF(100, 100), FloorPlanRenderMode::multiSelect, screen.callback())
              .select(tapOn(QStringLiteral("a")));
    // Setting the selection directly records no entry, so an undo still leads back to the
    // selection before the last tap.
    const FloorPlanRendererState set = state.withSelectedIds({});
    EXPECT_TRUE(set.selectedIds.isEmpty());
    EXPECT_EQ(set.undoStack, state.undoStack);
    const FloorPlanRendererState reloaded = state.updateRooms(floor);
    EXPECT_TRUE(reloaded.selectedIds.isEmpty());
    EXPECT_FALSE(reloaded.hasUndo());
}

TEST(FloorPlanRendererState, GlyphFlagsPerMode)
{
    // a has id A, the one the group rows look for; off has id B, so it stands for another group
    // there, and for a group that is off in the light value rows.
    const auto a = group(QStringLiteral("A"), domain::Group::noColor, true);
    const auto off = group(QStringLiteral("B"), domain::Group::noColor, false);
    const auto noOnState = group(QStringLiteral("C"));
    const auto g = QStringLiteral("A");
    using M = FloorPlanRenderMode;
    using O = OmOpacity;
    struct Row
    {
        const char* name;
        FloorPlanDevicePosition position;
        std::optional<QString> groupId;
        M mode;
        bool selectable;
        O opacity;
        bool filled;
    };
    const auto light = [](foundation::OrderedSet<FloorPlanDevice> devices) {
        return position(QStringLiteral("p"), QPointF(1, 1), std::move(devices));
    };
    const auto typed = [](DeviceType type, foundation::OrderedSet<FloorPlanDevice> devices) {
        return position(QStringLiteral("p"), QPointF(1, 1), std::move(devices), type);
    };
    // Three results are expected per row. Without a group id the rows are selectable; with one, a
    // position is if it holds a sensor, an unassigned light or a light of that group, where one
    // matching light is enough but an emergency light does not count. Empty positions vanish
    // outside normal mode. For light values the first group of the light decides the fill: {a,
    // off} is filled, {off, a} is not.
    const Row rows[] = {
        { "normal, empty", light({}), std::nullopt, M::normal, true, O::active, false },
        { "normal, light", light({ device(QStringLiteral("d"), { a }) }), std::nullopt, M::normal, true,
            O::active, true },
        { "values, empty hidden", light({}), std::nullopt, M::lightValues, true, O::invisible, false },
        { "values, no group", light({ device(QStringLiteral("d")) }), std::nullopt, M::lightValues, true,
            O::notSelectable, false },
        { "values, first group on", light({ device(QStringLiteral("d"), { a, off }) }), std::nullopt,
            M::lightValues, true, O::active, true },
        { "values, first group off", light({ device(QStringLiteral("d"), { off, a }) }), std::nullopt,
            M::lightValues, true, O::active, false },
        { "values, group without on state", light({ device(QStringLiteral("d"), { noOnState }) }),
            std::nullopt, M::lightValues, true, O::active, false },
        { "values, switch", typed(DeviceType::basicSwitch, { device(QStringLiteral("s"), {}, std::nullopt) }),
            std::nullopt, M::lightValues, true, O::active, true },
        { "overview, empty hidden", light({}), std::nullopt, M::groupOverview, true, O::invisible, false },
        { "overview, light", light({ device(QStringLiteral("d")) }), std::nullopt, M::groupOverview, true,
            O::active, true },
        { "group, empty", light({}), g, M::multiSelect, false, O::invisible, false },
        { "group, emergency only", light({ device(QStringLiteral("e"), { a }, LightType::emergencyLight) }),
            g, M::multiSelect, false, O::notSelectable, true },
        { "group, switch",
            typed(DeviceType::basicSwitch, { device(QStringLiteral("s"), { a }, std::nullopt) }), g,
            M::multiSelect, false, O::notSelectable, true },
        { "group, sensor",
            typed(DeviceType::basicSensor, { device(QStringLiteral("m"), { off }, std::nullopt) }), g,
            M::multiSelect, true, O::active, true },
        { "group, unassigned light", light({ device(QStringLiteral("d")) }), g, M::multiSelect, true,
            O::active, true },
        { "group, light in the group",
            light({ device(QStringLiteral("d"), { off }), device(QStringLiteral("e"), { a }) }), g,
            M::multiSelect, true, O::active, true },
        { "group, light in another group", light({ device(QStringLiteral("d"), { off }) }), g, M::multiSelect,
            false, O::notSelectable, true },
    };
    for (const Row& row : rows) {
        // Worked out first, because opacityOf needs it: a position with devices that cannot be
        // selected for the group is drawn as notSelectable.
        const bool selectable = FloorPlanRendererState::isSelectable(row.position, row.groupId);
        EXPECT_EQ(selectable, row.selectable) << row.name;
        EXPECT_EQ(FloorPlanRendererState::opacityOf(row.position, selectable, row.mode), row.opacity)
            << row.name;
        EXPECT_EQ(FloorPlanRendererState::isFilledOf(row.position, row.mode), row.filled) << row.name;
    }

    // updateRooms applies them.
    const FloorPlanRendererState state
        = stateWith(rooms({ room(QStringLiteral("r"), QPointF(0, 0), 4, 4, { light({}) }) }),
            QSizeF(100, 100), M::multiSelect, nullptr, g);
    const auto& flagged = state.rooms[0].devicePositions.values()[0];
    EXPECT_FALSE(flagged.isSelectable);
    EXPECT_EQ(flagged.opacity, O::invisible);
    EXPECT_FALSE(flagged.isFilled);
}

TEST(FloorPlanRendererState, ClosestDevicePosition)
{
    // hidden is invisible but selectable, locked is visible but not selectable. At (5, 5) locked
    // is nearer, 0.1 against 0.5, but is passed over, and hidden is found.
    auto hidden = position(QStringLiteral("hidden"), QPointF(5, 5.5));
    hidden.opacity = OmOpacity::invisible;
    auto locked = position(QStringLiteral("locked"), QPointF(5, 5.1));
    locked.isSelectable = false;
    const auto r = room(QStringLiteral("r"), QPointF(0, 0), 10, 10,
        { position(QStringLiteral("a"), QPointF(1, 1)), position(QStringLiteral("b"), QPointF(3, 1)), locked,
            hidden, position(QStringLiteral("c"), QPointF(8, 8)),
            position(QStringLiteral("d"), QPointF(8, 9)) });
    struct Row
    {
        QPointF point;
        double limit;
        std::optional<QString> expected;
    };
    // The limit itself is outside: (2, 1) is exactly 1 from a and from b, so a limit of 1.0 finds
    // nothing. With 1.5 both qualify and the first in the room's order wins, as c does over d at
    // (8, 8.5).
    const Row rows[] = {
        { QPointF(1.8, 1), 1.0, QStringLiteral("a") },
        { QPointF(1.8, 1), 0.5, std::nullopt },
        { QPointF(1.6, 1), 1.0, QStringLiteral("a") },
        { QPointF(2.4, 1), 1.0, QStringLiteral("b") },
        { QPointF(2, 1), 1.0, std::nullopt },
        { QPointF(2, 1), 1.5, QStringLiteral("a") },
        { QPointF(2, 2.5), 1.0, std::nullopt },
        { QPointF(5, 5), 1.0, QStringLiteral("hidden") },
        { QPointF(8, 8.5), 1.0, QStringLiteral("c") },
        { QPointF(1, 0), 1.0, std::nullopt },
    };
    for (const Row& row : rows) {
        const auto got = FloorPlanRendererState::closestDevicePosition(r, row.point, row.limit);
        EXPECT_EQ(got ? std::optional<QString>(got->id) : std::nullopt, row.expected)
            << row.point.x() << ", " << row.point.y();
    }
}

TEST(FloorPlanRendererState, SelectionRectangleAddsWhatTheScreenAccepts)
{
    // One 10 x 10 room at scale 10 in a 100 x 100 area: area coordinates are display coordinates x 10.
    Screen screen;
    // In the area a is shown at (20, 20), b at (40, 20) and c at (80, 80): y is flipped, so 8
    // becomes 10 - 8 = 2, and is then scaled by 10.
    const auto floor = rooms({ room(QStringLiteral("r"), QPointF(0, 0), 10, 10,
        { position(QStringLiteral("a"), QPointF(2, 8), { device(QStringLiteral("1")) }),
            position(QStringLiteral("b"), QPointF(4, 8), { device(QStringLiteral("2")) }),
            position(QStringLiteral("c"), QPointF(8, 2), { device(QStringLiteral("3")) }) }) });
    FloorPlanRendererState state
        = stateWith(floor, QSizeF(100, 100), FloorPlanRenderMode::multiSelect, screen.callback());
    ASSERT_DOUBLE_EQ(state.scale, 10);

    state = state.startSelecting(QPointF(10, 10));
    EXPECT_EQ(state.mode, FloorPlanGestureMode::selecting);
    screen.answer = std::nullopt;
    // Each move asks the screen about the rectangle as it was before that move, while the returned
    // state has the new one. The events therefore run one move behind, which is why moves are
    // repeated below.
    state = state.handlePointerMoveEvent(QPointF(43, 30));
    EXPECT_EQ(state.selectionRect(), QRectF(10, 10, 33, 20));
    ASSERT_EQ(screen.events.size(), 1);
    EXPECT_TRUE(screen.events[0].ids.isEmpty())
        << "the first move asks with the empty rectangle it started from";
    EXPECT_EQ(screen.events[0].gesture, FloorPlanGesture::update);

    // x is no position of the room. The screen's answer is taken as it is, and isSelected counts
    // the pending ids too.
    screen.answer = ids({ "a", "x" });
    state = state.handlePointerMoveEvent(QPointF(43, 30));
    EXPECT_EQ(screen.events.last().ids, ids({ "a", "b" })) << "b's square (37..43) lies wholly inside";
    EXPECT_EQ(screen.events.last().structureType, domain::StructureType::devicePosition);
    EXPECT_EQ(state.currentSelectedIds, ids({ "a", "x" }));
    EXPECT_TRUE(state.isSelected(QStringLiteral("x")));

    screen.answer = std::nullopt;
    // This move shrinks the rectangle to 42, but still reports the one up to 43, with b. The next
    // one reports 42, short of the right edge of b's square at 43.
    state = state.handlePointerMoveEvent(QPointF(42, 30));
    EXPECT_EQ(state.currentSelectedIds, ids({ "a", "x" })) << "no answer keeps the pending ids";
    EXPECT_EQ(screen.events.last().ids, ids({ "a", "b" }));
    state = state.handlePointerMoveEvent(QPointF(42, 30));
    EXPECT_EQ(screen.events.last().ids, ids({ "a" })) << "b's square is only partly inside";

    screen.answer = ids({ "a" });
    // The end asks once more, now about the final rectangle. Its answer goes into the selection,
    // the pending x is dropped, and one undo entry is made for the whole drag.
    state = state.endGesture();
    EXPECT_EQ(screen.events.last().gesture, FloorPlanGesture::end);
    EXPECT_EQ(screen.events.last().ids, ids({ "a" })) << "what lies inside the rectangle as released";
    EXPECT_EQ(state.selectedIds, ids({ "a" }));
    EXPECT_TRUE(state.currentSelectedIds.isEmpty());
    EXPECT_EQ(state.mode, FloorPlanGestureMode::idle);
    EXPECT_EQ(state.selectionOffset, QPointF());
    EXPECT_EQ(state.undoStack, (QList<FloorPlanIds> { ids({}) }));

    // An already selected position is not reported again.
    state = state.startSelecting(QPointF(0, 0))
                .handlePointerMoveEvent(QPointF(100, 100))
                .handlePointerMoveEvent(QPointF(100, 100));
    // The rectangle covers the whole area, so a is missing only because it is already selected.
    EXPECT_EQ(screen.events.last().ids, ids({ "b", "c" }));
}

TEST(FloorPlanRendererState, SelectionRectangleFollowsTheTurnedPlan)
{
    Screen screen;
    const auto floor = rooms({ room(QStringLiteral("r"), QPointF(0, 0), 10, 10,
        { position(QStringLiteral("a"), QPointF(2, 8), { device(QStringLiteral("1")) }) }) });
    // Turned once clockwise, the top-left (display (2, 2)) goes to the top-right: area (80, 20).
    FloorPlanRendererState state
        = stateWith(floor, QSizeF(100, 100), FloorPlanRenderMode::multiSelect, screen.callback()).rotate(1);
    const QPointF shown = state.toScreen(QPointF(2, 2)) + QPointF(50, 50);
    EXPECT_NEAR(shown.x(), 80, eps);
    EXPECT_NEAR(shown.y(), 20, eps);
    // On screen a's square covers 77 to 83 by 17 to 23, inside the rectangle from (70, 10) to (90,
    // 30). Without the turn a would be at (20, 20), far outside it. The second move reports the
    // rectangle of the first.
    state = state.startSelecting(QPointF(70, 10))
                .handlePointerMoveEvent(QPointF(90, 30))
                .handlePointerMoveEvent(QPointF(90, 30));
    EXPECT_EQ(screen.events.last().ids, ids({ "a" }));
}

TEST(FloorPlanRendererState, GesturesOutsideMultiSelectPan)
{
    const FloorPlanRendererState state
        = stateWith(rooms({ room(QStringLiteral("r"), QPointF(0, 0), 20, 10) }), QSizeF(1000, 400));
    // The true asks for a rectangle, but counts only in multi-select mode; here the gesture pans.
    // At factor 1 the offset follows the finger from (500, 200) to (520, 190), which is (20, -10).
    const FloorPlanRendererState started = state.startGesture(QPointF(500, 200), true);
    EXPECT_EQ(started.mode, FloorPlanGestureMode::moving);
    const FloorPlanRendererState moved = started.updateGesture(QPointF(520, 190), 1);
    EXPECT_EQ(moved.offset, QPointF(20, -10));
    // The anchors of the gesture are cleared at its end, so the next one cannot start from old
    // values.
    const FloorPlanRendererState ended = moved.endGesture();
    EXPECT_EQ(ended.mode, FloorPlanGestureMode::idle);
    EXPECT_EQ(ended.scaleOffset, QPointF());
    EXPECT_EQ(ended.initialOffset, QPointF());

    const FloorPlanRendererState multi
        = FloorPlanRendererState::init(nullptr, 100, 100, 0, FloorPlanRenderMode::multiSelect, std::nullopt);
    EXPECT_EQ(multi.startGesture(QPointF(5, 5), true).mode, FloorPlanGestureMode::selecting);
    EXPECT_EQ(multi.startGesture(QPointF(5, 5), false).mode, FloorPlanGestureMode::moving);
}

} // namespace
