/*
 * Drives a real renderer widget with synthetic mouse, wheel and touch input and checks the state
 * of its cubit, the events it hands to its callback and the pixels it paints. A floor has to be
 * registered before a renderer is made, and the window has to be exposed and the first picture
 * drawn before positions or pixels mean anything. The first fixture covers gestures and buttons on
 * a small floor with round numbers. The second compares frames updated in parts with frames drawn
 * whole, and a last test loads a very large floor. The service registry and the theme manager are
 * shared by the whole process, so a test that changes them puts them back.
 */
#include "presentation/floor_plan/floor_plan_renderer.h"
#include "support/floor_plan/floor_plan_fixture.h"
#include "support/floor_plan/renderer_registry.h"

#include "presentation/floor_plan/floor_plan_button_bar.h"
#include "presentation/utils/styles/theme_manager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

using namespace app;
using namespace test::floor_plan;
using ui::FloorPlanRenderer;

// One 10 x 10 room in a 400 x 300 renderer: scale 30, the plan drawn from (50, 0) to (350, 300), so a display
// point d lies at (50, 0) + 30 d. Positions a, b at display (2, 2) and (4, 2), c at (8, 8).
class RendererTest : public testing::Test
{
protected:
    // Plan y runs upwards and display y downwards, so in a room 10 high the plan point (2, 8)
    // shows at display (2, 2). The scale is the smaller of 400 / 10 and 300 / 10, and the 100 px
    // left over in width are split evenly, which gives the 50 px at the left.
    void SetUp() override
    {
        registerRenderer()->setValue(rooms({ room(QStringLiteral("room"), QPointF(0, 0), 10, 10,
            { position(QStringLiteral("a"), QPointF(2, 8), { device(QStringLiteral("1")) }),
                position(QStringLiteral("b"), QPointF(4, 8), { device(QStringLiteral("2")) }),
                position(QStringLiteral("c"), QPointF(8, 2), { device(QStringLiteral("3")) }) }) }));
    }

    // Builds and shows a renderer for the floor registered in SetUp. A second call replaces the
    // renderer, so widget pointers taken from the earlier one are dangling afterwards, while the
    // recorded events stay.
    void make(FloorPlanRenderMode mode)
    {
        // The callback records the event and answers with the event's own ids, so the selection
        // the tests expect is the one the gesture reported.
        renderer = std::make_unique<FloorPlanRenderer>(
            [this](const FloorPlanRenderEvent& event) {
                events.append(event);
                return std::optional<FloorPlanIds>(event.ids);
            },
            mode);
        renderer->resize(400, 300);
        renderer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(renderer.get()));
        // The picture is drawn in turns of the event loop, so it may not be there yet when the
        // window is exposed.
        ASSERT_TRUE(QTest::qWaitFor([this] { return renderer->hasPicture(); }));
        ASSERT_NE(renderer->cubit(), nullptr);
        // The helper at() has the scale 30 built in; with another scale the points computed by it
        // would miss their targets.
        ASSERT_DOUBLE_EQ(state().scale, 30);
    }

    const FloorPlanRendererState& state() const { return renderer->cubit()->state(); }

    // Display (2, 2) becomes pixel (110, 60). It holds only while the plan is fitted, neither
    // panned nor zoomed.
    static QPoint at(QPointF display) { return (QPointF(50, 0) + display * 30).toPoint(); }

    // Picks the taps out of the recorded events, which also hold the updates and ends of drags.
    QList<FloorPlanRenderEvent> taps() const
    {
        QList<FloorPlanRenderEvent> out;
        for (const auto& event : events) {
            if (event.gesture == FloorPlanGesture::tap)
                out.append(event);
        }
        return out;
    }

    // An angle of 120 is one notch of a common mouse wheel. The event is delivered before the call
    // returns, so the state can be checked right after it.
    void wheel(QPoint point, int angle)
    {
        QWheelEvent event(point, renderer->mapToGlobal(point), QPoint(), QPoint(0, angle), Qt::NoButton,
            Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(renderer.get(), &event);
    }

    QList<FloorPlanRenderEvent> events;
    // Declared after the events so that it is destroyed first: its callback writes into that list.
    std::unique_ptr<FloorPlanRenderer> renderer;
};

// The rectangle runs from pixel (80, 30) to (200, 91). It holds a at (110, 60) and b at (170, 60),
// but not c at (290, 240).
TEST_F(RendererTest, MultiSelectDragDrawsTheRectangleAndReportsWhatIsInside)
{
    make(FloorPlanRenderMode::multiSelect);
    QTest::mousePress(renderer.get(), Qt::LeftButton, {}, at(QPointF(1, 1)));
    QTest::mouseMove(renderer.get(), at(QPointF(3, 2)));
    QTest::mouseMove(renderer.get(), at(QPointF(5, 3)));
    // An update reports the rectangle as it was before its own move, so one more move by a single
    // pixel is needed for an update that sees the rectangle reaching (5, 3).
    QTest::mouseMove(renderer.get(), at(QPointF(5, 3)) + QPoint(0, 1));
    EXPECT_EQ(state().mode, FloorPlanGestureMode::selecting);
    EXPECT_EQ(state().selectionRect(),
        QRectF(QPointF(at(QPointF(1, 1))), QPointF(at(QPointF(5, 3)) + QPoint(0, 1))));

    const QImage image = renderer->grab().toImage();
    // Display (3, 1) is pixel (140, 30), on the top edge of the rectangle and away from its
    // corners.
    const QColor border = image.pixelColor(at(QPointF(3, 1)));
    const QColor primary = ui::currentTheme().scheme(ui::SchemeColor::primary);
    EXPECT_EQ(border.rgb(), primary.rgb()) << "the rectangle's border is drawn in the primary colour";

    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last().gesture, FloorPlanGesture::update);
    EXPECT_EQ(events.last().ids, (FloorPlanIds { QStringLiteral("a"), QStringLiteral("b") }));
    EXPECT_EQ(state().currentSelectedIds, (FloorPlanIds { QStringLiteral("a"), QStringLiteral("b") }));

    QTest::mouseRelease(renderer.get(), Qt::LeftButton, {}, at(QPointF(5, 3)) + QPoint(0, 1));
    const auto end = std::find_if(
        events.begin(), events.end(), [](const auto& e) { return e.gesture == FloorPlanGesture::end; });
    ASSERT_NE(end, events.end());
    EXPECT_EQ(end->ids, (FloorPlanIds { QStringLiteral("a"), QStringLiteral("b") }));
    EXPECT_EQ(state().selectedIds, (FloorPlanIds { QStringLiteral("a"), QStringLiteral("b") }));
    EXPECT_EQ(state().mode, FloorPlanGestureMode::idle);
    EXPECT_TRUE(taps().isEmpty()) << "a drag is no tap";
}

// A quick drag: the only move's update still saw the empty rectangle it started from; the release hands
// over what the rectangle holds.
TEST_F(RendererTest, ReleaseRightAfterOneMoveHandsOverEveryIdInside)
{
    make(FloorPlanRenderMode::multiSelect);
    QTest::mousePress(renderer.get(), Qt::LeftButton, {}, at(QPointF(1, 1)));
    // The rectangle now reaches from (80, 30) to (320, 270) and so takes in c at (290, 240) as
    // well.
    QTest::mouseMove(renderer.get(), at(QPointF(9, 9)));
    QTest::mouseRelease(renderer.get(), Qt::LeftButton, {}, at(QPointF(9, 9)));

    ASSERT_FALSE(events.isEmpty());
    EXPECT_EQ(events.last().gesture, FloorPlanGesture::end);
    EXPECT_EQ(
        events.last().ids, (FloorPlanIds { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }));
    EXPECT_EQ(state().selectedIds,
        (FloorPlanIds { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }));
}

// The notch back must undo the notch forward exactly: taking a tenth off 33 would give 29.7, not
// 30. The last notch is at x = 20, left of the plan, which starts at x = 50 again once the scale
// is back at 30.
TEST_F(RendererTest, WheelStepZoomsByATenthAndOnlyOverThePlan)
{
    make(FloorPlanRenderMode::normal);
    wheel(QPoint(200, 150), 120);
    EXPECT_DOUBLE_EQ(state().scale, 33);
    wheel(QPoint(200, 150), -120);
    EXPECT_DOUBLE_EQ(state().scale, 30);
    wheel(QPoint(20, 150), 120);
    EXPECT_DOUBLE_EQ(state().scale, 30) << "beside the plan the wheel does nothing";
}

TEST_F(RendererTest, DragPansAndTheReleaseSnaps)
{
    make(FloorPlanRenderMode::normal);
    QTest::mousePress(renderer.get(), Qt::LeftButton, {}, QPoint(200, 150));
    for (int x = 220; x <= 350; x += 10)
        QTest::mouseMove(renderer.get(), QPoint(x, 150));
    // The offset is the whole way from the press at 200 to 350, so the distance covered before the
    // drag was recognised is not lost.
    EXPECT_EQ(state().offset, QPointF(150, 0));
    const QImage moving = renderer->grab().toImage();
    // Glyph a rests at (110, 60) and is looked for at (260, 60), in the grey of a device without a
    // group.
    EXPECT_EQ(moving.pixelColor(at(QPointF(2, 2)) + QPoint(150, 0)).rgb(), QColor(0xFF888888u).rgb())
        << "the glyph moved with the plan while dragging";
    QTest::mouseRelease(renderer.get(), Qt::LeftButton, {}, QPoint(350, 150));
    // An offset counts from the centred place, so 50 puts the plan at x from 100 to 400, its right
    // edge on the renderer's edge.
    EXPECT_EQ(state().offset, QPointF(50, 0))
        << "300 px plan in 400 px: moved back until 100 px stay free on the left";
    EXPECT_TRUE(taps().isEmpty());
}

TEST_F(RendererTest, TapsReportTheNearestGlyphOrTheRoom)
{
    make(FloorPlanRenderMode::normal);
    struct Row
    {
        const char* name;
        QPointF display;
        bool longPress;
        domain::StructureType type;
        QString id;
        QPointF origin;
    };
    // A tap on a glyph has a null origin; a tap that only comes near one names the glyph but keeps
    // the tapped point as origin. Display 3.4 is 1.4 from a and 0.6 from b, so b wins. The point
    // (6, 5) is about 3.6 from both b and c, too far for either, and the room answers. A long
    // press does not reach out to a nearby glyph: at the same 0.8 it reports the room.
    const Row rows[] = {
        { "on a glyph", QPointF(2, 2), false, domain::StructureType::devicePosition, QStringLiteral("a"),
            QPointF() },
        { "0.8 from a glyph", QPointF(2.8, 2), false, domain::StructureType::devicePosition,
            QStringLiteral("a"), QPointF(2.8, 2) },
        { "between two, nearer the second", QPointF(3.4, 2), false, domain::StructureType::devicePosition,
            QStringLiteral("b"), QPointF(3.4, 2) },
        { "off every glyph", QPointF(6, 5), false, domain::StructureType::room, QStringLiteral("room"),
            QPointF(6, 5) },
        { "long press 0.8 from a glyph", QPointF(2.8, 2), true, domain::StructureType::room,
            QStringLiteral("room"), QPointF(2.8, 2) },
    };
    for (const Row& row : rows) {
        // Without this, the count below would include the taps of earlier rows.
        events.clear();
        const QPoint point = at(row.display);
        QTest::mousePress(renderer.get(), Qt::LeftButton, {}, point);
        // The wait keeps the event loop running so that the long press can be recognised before
        // the release; the extra 150 ms allow for a late timer.
        if (row.longPress)
            QTest::qWait(FloorPlanRenderer::longPressMs + 150);
        QTest::mouseRelease(renderer.get(), Qt::LeftButton, {}, point);
        const auto got = taps();
        // Exactly one tap, so a long press must not be reported a second time by the release. It
        // also guards the access to the first element below.
        ASSERT_EQ(got.size(), 1) << row.name;
        EXPECT_EQ(got[0].structureType, row.type) << row.name;
        EXPECT_EQ(got[0].id(), row.id) << row.name;
        // The rows lie on whole pixels, so converting back loses nothing: (134 - 50) / 30 is 2.8
        // again.
        EXPECT_NEAR(got[0].origin.x(), row.origin.x(), 1e-9) << row.name;
        EXPECT_NEAR(got[0].origin.y(), row.origin.y(), 1e-9) << row.name;
        EXPECT_EQ(got[0].isLongPress, row.longPress) << row.name;
    }
}

TEST_F(RendererTest, ButtonBarPerMode)
{
    // Hidden buttons are left out, and the names keep the order of the child widgets, so the
    // comparison below checks the order too.
    const auto visibleButtons = [this] {
        QStringList names;
        for (auto* button : renderer->findChildren<QAbstractButton*>()) {
            if (button->isVisible())
                names.append(button->objectName());
        }
        return names;
    };
    make(FloorPlanRenderMode::normal);
    EXPECT_EQ(visibleButtons(),
        (QStringList { QStringLiteral("RotateToLeftButton"), QStringLiteral("RotateToRightButton"),
            QStringLiteral("FitScreenButtonKey") }));
    auto* bar = renderer->findChild<ui::FloorPlanButtonBar*>();
    ASSERT_NE(bar, nullptr);
    // The bottom of a QRect is its last row, so a bar flush with the edge of a 300 px high
    // renderer ends at 299.
    EXPECT_EQ(bar->geometry().bottomLeft(), QPoint(0, 299)) << "the bar sits at the bottom left";

    auto* right = renderer->findChild<QAbstractButton*>(QStringLiteral("RotateToRightButton"));
    QTest::mouseClick(right, Qt::LeftButton);
    EXPECT_EQ(state().rotation, 1);
    QTest::mouseClick(
        renderer->findChild<QAbstractButton*>(QStringLiteral("RotateToLeftButton")), Qt::LeftButton);
    QTest::mouseClick(
        renderer->findChild<QAbstractButton*>(QStringLiteral("RotateToLeftButton")), Qt::LeftButton);
    // Two turns to the left from 1 pass 0 and wrap to 3; the rotation does not become negative.
    EXPECT_EQ(state().rotation, 3);
    // Zooms in first, so that the fit button has a changed scale as well as a rotation to reset.
    wheel(QPoint(200, 150), 120);
    QTest::mouseClick(
        renderer->findChild<QAbstractButton*>(QStringLiteral("FitScreenButtonKey")), Qt::LeftButton);
    EXPECT_EQ(state().rotation, 0);
    EXPECT_DOUBLE_EQ(state().scale, 30);

    // The first renderer is destroyed here and its buttons with it, so the buttons are looked up
    // again below.
    make(FloorPlanRenderMode::multiSelect);
    EXPECT_EQ(visibleButtons().size(), 5);
    auto* undo = renderer->findChild<QAbstractButton*>(QStringLiteral("UndoButton"));
    auto* redo = renderer->findChild<QAbstractButton*>(QStringLiteral("RedoButton"));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    // The tap on c is the first change of the selection, and with it the undo button becomes
    // enabled. Undo then takes the selection back to empty and leaves the step for redo, which
    // restores c.
    QTest::mouseClick(renderer.get(), Qt::LeftButton, {}, at(QPointF(8, 8)));
    EXPECT_EQ(state().selectedIds, FloorPlanIds { QStringLiteral("c") });
    EXPECT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_TRUE(state().selectedIds.isEmpty());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    QTest::mouseClick(redo, Qt::LeftButton);
    EXPECT_EQ(state().selectedIds, FloorPlanIds { QStringLiteral("c") });
}

// Changes only the two answers that decide between pointer and touch input; everything else stays
// as on the desktop.
class TouchPlatformInfo : public test::floor_plan::DesktopPlatformInfo
{
public:
    bool isDesktop() const override { return false; }
    bool takesTouchGestures() const override { return true; }
};

// On a touch device the plan follows scale gestures: one finger pans, two pinch, a short touch taps.
TEST_F(RendererTest, TouchGesturesOnATouchDevice)
{
    auto& registry = foundation::getIt();
    registry.unregister<domain::PlatformInfo>();
    registry.registerSingleton<domain::PlatformInfo>(std::make_shared<TouchPlatformInfo>());
    // The renderer is made while the touch platform is registered, and the desktop one is put back
    // straight away, so a later failure cannot leave the touch platform to other tests. The checks
    // below still expect touch behaviour, so the renderer must have asked for its platform by the
    // time make() returns.
    make(FloorPlanRenderMode::normal);
    registry.unregister<domain::PlatformInfo>();
    registry.registerSingleton<domain::PlatformInfo>(
        std::make_shared<test::floor_plan::DesktopPlatformInfo>());
    // The test owns the device it makes.
    const std::unique_ptr<QPointingDevice> device(QTest::createTouchDevice());
    QPointingDevice* screen = device.get();

    wheel(QPoint(200, 150), 120);
    EXPECT_DOUBLE_EQ(state().scale, 30) << "no pointer input off the desktop";

    // A touch sequence is sent when its temporary object is destroyed at the end of the statement.
    // Press and move thus arrive as separate events, while the two fingers chained in one
    // statement further down arrive together.
    QTest::touchEvent(renderer.get(), screen).press(0, QPoint(200, 150));
    QTest::touchEvent(renderer.get(), screen).move(0, QPoint(240, 150));
    EXPECT_EQ(state().mode, FloorPlanGestureMode::moving);
    EXPECT_EQ(state().offset, QPointF(40, 0));
    QTest::touchEvent(renderer.get(), screen).release(0, QPoint(240, 150));
    EXPECT_EQ(state().mode, FloorPlanGestureMode::idle);
    EXPECT_TRUE(taps().isEmpty());

    // The fingers start 40 px apart and end 80 px apart, which doubles the scale from 30 to 60.
    QTest::touchEvent(renderer.get(), screen).press(0, QPoint(180, 150)).press(1, QPoint(220, 150));
    QTest::touchEvent(renderer.get(), screen).move(0, QPoint(160, 150)).move(1, QPoint(240, 150));
    EXPECT_DOUBLE_EQ(state().scale, 60) << "the fingers spread to twice their distance";
    QTest::touchEvent(renderer.get(), screen).release(0, QPoint(160, 150)).release(1, QPoint(240, 150));
    EXPECT_TRUE(taps().isEmpty());

    // Fits the plan again after the pan and the pinch, because at() is right only for the fitted
    // plan.
    QTest::mouseClick(
        renderer->findChild<QAbstractButton*>(QStringLiteral("FitScreenButtonKey")), Qt::LeftButton);
    QTest::touchEvent(renderer.get(), screen).press(0, at(QPointF(8, 8)));
    QTest::touchEvent(renderer.get(), screen).release(0, at(QPointF(8, 8)));
    ASSERT_EQ(taps().size(), 1);
    EXPECT_EQ(taps()[0].id(), QStringLiteral("c"));
}

// 100 positions in four rooms in a 400 x 300 renderer, zoomed in so that a pan moves the plan without
// snapping back. The picture at rest is kept by parts: a selection draws again what it changed, a pan shifts
// the picture and draws what came into view, a smaller view is drawn in the larger picture's memory. Each
// such frame must be the picture drawn whole.
class KeptPictureTest : public testing::Test
{
protected:
    // Waits only until the window is exposed; the tests themselves decide when to wait for or ask
    // for a picture.
    void SetUp() override
    {
        registerRenderer()->setValue(generatedFloor(100));
        renderer = std::make_unique<FloorPlanRenderer>(
            [](const FloorPlanRenderEvent& event) { return std::optional<FloorPlanIds>(event.ids); });
        renderer->resize(400, 300);
        renderer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(renderer.get()));
        for (int step = 0; step < 8; ++step) {
            QWheelEvent wheel(QPointF(200, 150), renderer->mapToGlobal(QPointF(200, 150)), QPoint(),
                QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(renderer.get(), &wheel);
        }
    }

    // Renders the widget as it stands into an image of its own size. The white ground gives pixels
    // that stay transparent a defined value.
    QImage frame()
    {
        QImage image(renderer->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        renderer->render(&image);
        return image;
    }

    // The same view drawn whole: a theme there and back draws the picture at rest anew.
    QImage wholeFrame()
    {
        auto& themes = ui::ThemeManager::instance();
        const ui::ThemeMode before = themes.themeMode();
        themes.setThemeMode(before == ui::ThemeMode::dark ? ui::ThemeMode::light : ui::ThemeMode::dark);
        // Ends the theme's transition at once, so that no frame is drawn in colours between the
        // two themes.
        themes.finishAnimation();
        // The frame in the other theme is thrown away. It is drawn so that the change reaches the
        // picture before the theme goes back; two changes without a frame between them could leave
        // the kept picture as it was.
        frame();
        themes.setThemeMode(before);
        themes.finishAnimation();
        return frame();
    }

    // Hands the ids straight to the cubit as a tap event, so any mix of rooms and positions can be
    // selected without aiming at them.
    void select(const FloorPlanIds& ids)
    {
        FloorPlanRenderEvent tap;
        tap.ids = ids;
        renderer->cubit()->select(tap);
    }

    // A pan the plan stays at, by whole pixels.
    void drag(QPoint by)
    {
        const QPointF from = renderer->cubit()->state().offset;
        QPoint point(200, 150);
        QTest::mousePress(renderer.get(), Qt::LeftButton, {}, point);
        for (int step = 1; step <= 4; ++step) {
            // Splits the way into four whole-pixel moves. For (37, -23) the first goes to (9, -6)
            // from the start, and the fourth is exactly the full way, as 37 * 4 / 4 loses nothing.
            point = QPoint(200, 150) + by * step / 4;
            QTest::mouseMove(renderer.get(), point);
            // A frame after each move makes the kept picture shift several times within one pan,
            // so a mistake in a shift would add up.
            frame();
        }
        QTest::mouseRelease(renderer.get(), Qt::LeftButton, {}, point);
        // A plan that snapped back would have moved by something other than the pan under test.
        EXPECT_EQ(renderer->cubit()->state().offset, from + QPointF(by)) << "the plan snapped back";
    }

    // Pixels that differ by more than a few levels: antialiased edges drawn under another clip round a little
    // differently.
    static int differingPixels(const QImage& a, const QImage& b)
    {
        const auto near = [](QRgb p, QRgb q) {
            return std::abs(qRed(p) - qRed(q)) <= 4 && std::abs(qGreen(p) - qGreen(q)) <= 4
                && std::abs(qBlue(p) - qBlue(q)) <= 4 && std::abs(qAlpha(p) - qAlpha(q)) <= 4;
        };
        // Walks the size of the first image, so both images must have the same size. Here they are
        // frames of one renderer that is not resized between them.
        int count = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x)
                count += near(a.pixel(x, y), b.pixel(x, y)) ? 0 : 1;
        }
        return count;
    }

    std::unique_ptr<FloorPlanRenderer> renderer;
};

// The first picture is drawn in strips of rows, as many a turn as a few milliseconds take.
TEST_F(KeptPictureTest, TheFirstPictureDrawnInStripsIsThePictureDrawnWhole)
{
    ASSERT_TRUE(QTest::qWaitFor([this] { return renderer->hasPicture(); }));
    // Taken before the whole frame, which draws the picture anew and would replace the one built
    // from strips.
    const QImage first = frame();
    EXPECT_EQ(differingPixels(first, wholeFrame()), 0);
}

TEST_F(KeptPictureTest, EveryFrameKeptByPartsIsThePictureDrawnWhole)
{
    // The steps build on one another: each starts from the size, selection and offset the previous
    // one left. Selecting room1 and p31 also deselects p7, so that step has to restore an old mark
    // as well as draw new ones.
    const struct
    {
        const char* step;
        std::function<void()> apply;
    } steps[] = {
        { "the view made smaller", [this] { renderer->resize(370, 256); } },
        { "a position selected", [this] { select({ QStringLiteral("p7") }); } },
        { "a room and another position selected",
            [this] {
                select({ QStringLiteral("room1"), QStringLiteral("p31") });
            } },
        { "panned right and up", [this] { drag(QPoint(37, -23)); } },
        { "panned left and down", [this] { drag(QPoint(-61, 45)); } },
        { "selection cleared", [this] { select({}); } },
    };
    frame();
    for (const auto& [step, apply] : steps) {
        // A copy from before the step, needed for the failure message because the pans change the
        // offset in the state.
        const QPointF offset = renderer->cubit()->state().offset;
        apply();
        const QImage kept = frame();
        // The kept frame has to be taken first. Drawing whole also leaves a fresh picture behind,
        // so an error in one step does not carry over into the next.
        const QImage whole = wholeFrame();
        EXPECT_EQ(differingPixels(kept, whole), 0)
            << step << " (offset from " << offset.x() << ", " << offset.y() << " to "
            << renderer->cubit()->state().offset.x() << ", " << renderer->cubit()->state().offset.y() << ")";
    }
}

} // namespace

// 400 rooms, whose labels are measured over several turns before the first picture is drawn: the picture
// comes, and the frame that shows it is the one a later frame draws.
TEST(FirstPictureTest, ComesForAFloorOfManyLabelledRooms)
{
    // 25 positions for each of the 400 rooms, 10000 in all.
    registerRenderer()->setValue(generatedFloor(25 * 400));
    FloorPlanRenderer renderer;
    renderer.resize(1600, 1200);
    renderer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&renderer));
    // Allows 20 seconds, since labels and picture are worked off over many turns of the event
    // loop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return renderer.hasPicture(); }, 20000));
    const auto frame = [&] {
        QImage image(renderer.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        renderer.render(&image);
        return image;
    };
    const QImage first = frame();
    renderer.update();
    // Gives work that is still queued time to run. If the first frame had been shown unfinished,
    // the frame after the wait would differ; the two are compared exactly, without the tolerance
    // used above.
    QTest::qWait(50);
    EXPECT_EQ(first, frame());
}
