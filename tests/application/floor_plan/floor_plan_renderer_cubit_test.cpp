/*
 * Drives the cubit through its input handlers and reads its state after each step. A fixture puts
 * one room into the service, wraps a settable answer in the callback and builds the cubit on a
 * platform that either takes touch or does not. Rooms then reach the state from the service,
 * selections from the callback or the event bus, and pans and zooms from pointer, trackpad, wheel
 * and touch input. The tests rely on the service holding its rooms before the cubit is built.
 */
#include "application/floor_plan/floor_plan_event.h"
#include "application/floor_plan/floor_plan_renderer_cubit.h"
#include "support/floor_plan/floor_plan_fixture.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace app;
using namespace test::floor_plan;
using Mode = FloorPlanGestureMode;

class FakePlatformInfo : public domain::PlatformInfo
{
public:
    explicit FakePlatformInfo(bool touch)
        : m_touch(touch)
    {
    }
    bool isDesktop() const override { return !m_touch; }
    bool takesTouchGestures() const override { return m_touch; }
    QString appVersion() override { return QStringLiteral("1"); }
    QString appBuildnumber() override { return QStringLiteral("1"); }
    std::optional<QString> getLocalTimezone() const override { return std::nullopt; }

private:
    bool m_touch;
};

// A 20 x 10 floor in a 1000 x 400 area (scale 40, 800 x 400 on screen) with two positions in one room.
struct Fixture
{
    std::shared_ptr<FloorPlanService> service = std::make_shared<FloorPlanService>();
    std::shared_ptr<foundation::EventBus> bus = std::make_shared<foundation::EventBus>();
    // Read by the callback at the time of each call, so a test may set it after make(). An empty
    // optional means the screen gives no answer, which leaves the selection alone.
    std::optional<FloorPlanIds> answer;

    std::unique_ptr<FloorPlanRendererCubit> make(FloorPlanRenderMode mode, bool touch = false)
    {
        service->setValue(rooms({ room(QStringLiteral("r"), QPointF(0, 0), 20, 10,
            { position(QStringLiteral("a"), QPointF(2, 8), { device(QStringLiteral("1")) }),
                position(QStringLiteral("b"), QPointF(4, 8), { device(QStringLiteral("2")) }) }) }));
        // The callback keeps a pointer to this fixture. Declare the fixture before the cubit, so
        // that it is destroyed after it.
        auto callback = std::make_shared<const FloorPlanCallbackFunction>(
            [this](const FloorPlanRenderEvent&) { return answer; });
        // The state starts without rooms; the cubit fills them in from the service.
        auto state = FloorPlanRendererState::init(callback, 1000, 400, 110, mode, std::nullopt);
        return std::make_unique<FloorPlanRendererCubit>(
            service, std::make_shared<FakePlatformInfo>(touch), state, bus);
    }
};

// A pointer event in an area that sits at (110, 84) in the window.
FloorPlanPointerEvent pointer(
    QPointF local, QPointF delta = {}, int buttons = 1, PointerDeviceKind kind = PointerDeviceKind::mouse)
{
    // The first point is in window coordinates, the second in the area's. The shift equals the
    // parentOffset that the state gets from the 110 passed to init, (110, 84).
    return FloorPlanPointerEvent { local + QPointF(110, 84), local, delta, kind, buttons };
}

TEST(FloorPlanRendererCubit, FollowsTheServiceRooms)
{
    Fixture fixture;
    auto cubit = fixture.make(FloorPlanRenderMode::normal);
    EXPECT_EQ(cubit->state().size, QSizeF(20, 10));
    EXPECT_DOUBLE_EQ(cubit->state().scale, 40);

    fixture.answer = FloorPlanIds { QStringLiteral("a") };
    cubit->select(FloorPlanRenderEvent { domain::StructureType::devicePosition, { QStringLiteral("a") }, {},
        {}, false, FloorPlanGesture::tap });
    ASSERT_EQ(cubit->state().selectedIds, FloorPlanIds { QStringLiteral("a") });
    // The tap above left an undo step; new rooms must drop it with the selection, or an undo could
    // bring back ids that are no longer on the plan.
    fixture.service->setRooms({}, QString());
    EXPECT_EQ(cubit->state().size, QSizeF(0, 0));
    EXPECT_TRUE(cubit->state().selectedIds.isEmpty()) << "new rooms empty the selection";
    EXPECT_FALSE(cubit->state().hasUndo());

    cubit->close();
    fixture.service->setValue(rooms({ room(QStringLiteral("r"), QPointF(0, 0), 5, 5) }));
    EXPECT_EQ(cubit->state().size, QSizeF(0, 0)) << "a closed holder no longer follows the service";
}

TEST(FloorPlanRendererCubit, PointerDragPansOutsideMultiSelectAndTheReleaseSnaps)
{
    Fixture fixture;
    auto cubit = fixture.make(FloorPlanRenderMode::normal);
    cubit->onPointerDown(pointer(QPointF(500, 300)));
    EXPECT_EQ(cubit->state().mode, Mode::idle);
    cubit->onPointerMove(pointer(QPointF(650, 300), QPointF(150, 0)));
    cubit->onPointerMove(pointer(QPointF(800, 300), QPointF(150, 0)));
    EXPECT_EQ(cubit->state().offset, QPointF(300, 0));
    // The plan is 800 px wide in 1000, so 100 px are free on either side. At offset 300 its right
    // edge is 200 px outside the area; the release moves it back by those 200, which leaves 100
    // and puts the edges flush.
    cubit->onPointerUp(pointer(QPointF(800, 300)));
    EXPECT_EQ(cubit->state().offset, QPointF(100, 0));
    EXPECT_EQ(cubit->state().mode, Mode::idle);
}

TEST(FloorPlanRendererCubit, MultiSelectPressChoosesRectangleOrPan)
{
    struct Row
    {
        const char* name;
        // A bit mask: 1 is the primary button, 2 the secondary, 3 both. Of these rows, only
        // exactly 1 from a mouse starts a rectangle.
        int buttons;
        PointerDeviceKind kind;
        Mode expected;
    };
    const Row rows[] = {
        { "primary mouse button", 1, PointerDeviceKind::mouse, Mode::selecting },
        { "secondary button", 2, PointerDeviceKind::mouse, Mode::moving },
        { "primary and secondary", 3, PointerDeviceKind::mouse, Mode::moving },
        { "trackpad", 1, PointerDeviceKind::trackpad, Mode::moving },
    };
    for (const Row& row : rows) {
        Fixture fixture;
        auto cubit = fixture.make(FloorPlanRenderMode::multiSelect);
        cubit->onPointerDown(pointer(QPointF(300, 200), {}, row.buttons, row.kind));
        EXPECT_EQ(cubit->state().mode, row.expected) << row.name;
        cubit->onPointerMove(pointer(QPointF(340, 230), QPointF(40, 30), row.buttons, row.kind));
        if (row.expected == Mode::selecting) {
            // The focal point is kept in area coordinates. In window coordinates it would be (410,
            // 284) and the rectangle would lie away from the pointer.
            EXPECT_EQ(cubit->state().initialFocalPoint, QPointF(300, 200)) << "the press point in the area";
            EXPECT_EQ(cubit->state().selectionRect(), QRectF(300, 200, 40, 30));
            EXPECT_EQ(cubit->state().offset, QPointF());
        } else {
            EXPECT_EQ(cubit->state().offset, QPointF(40, 30)) << row.name;
        }
    }
}

TEST(FloorPlanRendererCubit, TrackpadPansAndPinchesButNotDuringARectangle)
{
    Fixture fixture;
    auto cubit = fixture.make(FloorPlanRenderMode::multiSelect);
    cubit->onPanZoomStart();
    EXPECT_EQ(cubit->state().mode, Mode::moving);
    cubit->onPanZoomUpdate(FloorPlanPanZoomUpdate { 1.5, QPointF(10, 20) });
    EXPECT_DOUBLE_EQ(cubit->state().scale, 60);
    EXPECT_EQ(cubit->state().offset, QPointF(10, 20));
    cubit->onPanZoomEnd();
    EXPECT_EQ(cubit->state().mode, Mode::idle);

    cubit->onPointerDown(pointer(QPointF(300, 200)));
    // The press has started a rectangle. A trackpad update must now leave the whole state as it
    // was, since a moved or rescaled plan would shift the positions under the rectangle.
    const FloorPlanRendererState before = cubit->state();
    cubit->onPanZoomUpdate(FloorPlanPanZoomUpdate { 2, QPointF(50, 50) });
    EXPECT_EQ(cubit->state(), before);
}

TEST(FloorPlanRendererCubit, WheelStepsZoomByTenPercent)
{
    Fixture fixture;
    auto cubit = fixture.make(FloorPlanRenderMode::normal);
    // Scrolling up (negative y) multiplies the scale by 1.1: 40 becomes 44. Scrolling down goes
    // back, but not under 40, the scale at which the plan fits.
    cubit->onPointerSignal(FloorPlanPointerSignal { true, QPointF(0, -120) });
    EXPECT_DOUBLE_EQ(cubit->state().scale, 44);
    cubit->onPointerSignal(FloorPlanPointerSignal { true, QPointF(0, 120) });
    EXPECT_DOUBLE_EQ(cubit->state().scale, 40);
    // With the first field false the signal is not taken as a zoom, although its delta is the
    // same.
    cubit->onPointerSignal(FloorPlanPointerSignal { false, QPointF(0, -120) });
    EXPECT_DOUBLE_EQ(cubit->state().scale, 40);
    cubit->onPointerSignal(FloorPlanPointerSignal { true, QPointF(0, 120) });
    EXPECT_DOUBLE_EQ(cubit->state().scale, 40) << "never below the fitting scale";
}

TEST(FloorPlanRendererCubit, TouchGesturesActOnlyOnTouchDevices)
{
    Fixture fixture;
    auto desktop = fixture.make(FloorPlanRenderMode::normal, false);
    const FloorPlanRendererState before = desktop->state();
    desktop->onStartGesture(QPointF(500, 200), false);
    desktop->onUpdateGesture(QPointF(520, 200), 2);
    desktop->onEndGesture();
    EXPECT_EQ(desktop->state(), before);

    auto touch = fixture.make(FloorPlanRenderMode::normal, true);
    touch->onStartGesture(QPointF(500, 200), false);
    EXPECT_EQ(touch->state().mode, Mode::moving);
    touch->onUpdateGesture(QPointF(520, 200), 1);
    EXPECT_EQ(touch->state().offset, QPointF(20, 0));
    touch->onEndGesture();
    EXPECT_EQ(touch->state().mode, Mode::idle);
}

TEST(FloorPlanRendererCubit, SelectionFromTheEventBusKeepsTheHistory)
{
    Fixture fixture;
    auto cubit = fixture.make(FloorPlanRenderMode::multiSelect);
    fixture.answer = FloorPlanIds { QStringLiteral("a") };
    cubit->select(FloorPlanRenderEvent { domain::StructureType::devicePosition, { QStringLiteral("a") }, {},
        {}, false, FloorPlanGesture::tap });
    const auto undo = cubit->state().undoStack;
    ASSERT_FALSE(undo.isEmpty());

    // The bus delivers later, from the event loop: right after fire() the old selection still
    // stands, and qWaitFor has to process events before the new one arrives. The ids x and y are
    // in no room of the fixture, so a selection from the bus is taken as given.
    fixture.bus->fire(SetSelectionFloorPlanEvent({ QStringLiteral("x"), QStringLiteral("y") }));
    EXPECT_EQ(cubit->state().selectedIds, FloorPlanIds { QStringLiteral("a") })
        << "delivered after the firing step";
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().selectedIds.size() == 2u; }, 2000));
    fixture.bus->fire(SetSelectionFloorPlanEvent({}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cubit->state().selectedIds.isEmpty(); }, 2000));
    EXPECT_EQ(cubit->state().undoStack, undo);
    EXPECT_FALSE(cubit->state().hasRedo());
}

} // namespace
