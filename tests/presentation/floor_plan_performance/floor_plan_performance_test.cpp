#include "presentation/floor_plan/floor_plan_hit_test.h"
#include "presentation/floor_plan/floor_plan_path.h"
#include "presentation/floor_plan/floor_plan_renderer.h"
#include "support/floor_plan/floor_plan_fixture.h"
#include "support/floor_plan/renderer_registry.h"
#include "support/own_time_clock.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

namespace {

using namespace app;
using ui::FloorPlanRenderer;

// Milliseconds per frame: the widget painted into a software image, as the raster engine draws it. Times
// leave out waits for a processor that other programs hold.
struct Frames
{
    std::vector<double> ms;

    double median()
    {
        std::ranges::sort(ms);
        return ms[ms.size() / 2];
    }
    double max() const { return *std::ranges::max_element(ms); }
};

// Frames of the whole floor cost about 0.4 of the reference job (its milliseconds are printed with them); a
// frame that costs half as much again fails.
constexpr double maxRatio = 0.6;

double paintOnce(FloorPlanRenderer& renderer, QImage& target)
{
    test::OwnTimeClock clock;
    clock.start();
    renderer.render(&target);
    return clock.elapsedMs();
}

// A fixed raster job of the kind of work a frame does (400 room outlines with their names and 10,000
// antialiased symbols in a 1280 x 900 image): frames are judged against it, so that a machine that other
// programs keep busy, which slows both alike, does not fail a frame that a quiet one draws in time.
double referenceMs(QImage& target)
{
    Frames runs;
    for (int run = 0; run < 5; ++run) {
        test::OwnTimeClock clock;
        clock.start();
        QPainter painter(&target);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillRect(target.rect(), Qt::white);
        for (int room = 0; room < 400; ++room) {
            const QRectF outline((room % 20) * 64.0, (room / 20) * 45.0, 64.0, 45.0);
            painter.setPen(Qt::darkGray);
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(outline);
            painter.drawText(outline.topLeft() + QPointF(4, 12), QStringLiteral("Room %1").arg(room));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::blue);
        for (int symbol = 0; symbol < 10000; ++symbol)
            painter.drawEllipse(QPointF((symbol % 125) * 10.24, (symbol / 125) * 11.25), 3.0, 3.0);
        painter.end();
        runs.ms.push_back(clock.elapsedMs());
    }
    return runs.median();
}

// 10,000 positions in 400 rooms of 10 x 10 units (a 200 x 200 floor) in a 1280 x 900 renderer. Figures go to
// the test log; each kind of frame stays within its share of the reference job, the first frame of a drag as
// well. The first frame after the view was zoomed or turned draws the whole picture and is printed, not
// judged.
class FloorPlanPerformance : public testing::Test
{
protected:
    void SetUp() override
    {
        test::floor_plan::registerRenderer()->setValue(test::floor_plan::generatedFloor(10000));
        // A screen that accepts every tap, so that the selection can change.
        renderer = std::make_unique<FloorPlanRenderer>(
            [](const FloorPlanRenderEvent& event) { return std::optional<FloorPlanIds>(event.ids); });
        renderer->resize(1280, 900);
        renderer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(renderer.get()));
        image = QImage(renderer->size(), QImage::Format_ARGB32_Premultiplied);
    }

    Frames pan(int steps)
    {
        Frames frames;
        QPoint point(640, 450);
        QTest::mousePress(renderer.get(), Qt::LeftButton, {}, point);
        for (int i = 0; i < steps; ++i) {
            point += QPoint(i % 2 == 0 ? 4 : -1, 2);
            QTest::mouseMove(renderer.get(), point);
            frames.ms.push_back(paintOnce(*renderer, image));
        }
        QTest::mouseRelease(renderer.get(), Qt::LeftButton, {}, point);
        return frames;
    }

    Frames atRest(int count)
    {
        Frames frames;
        for (int i = 0; i < count; ++i)
            frames.ms.push_back(paintOnce(*renderer, image));
        return frames;
    }

    // Taps position after position, one frame each.
    Frames selecting(int count)
    {
        Frames frames;
        for (int i = 0; i < count; ++i) {
            FloorPlanRenderEvent tap;
            tap.ids = { QStringLiteral("p%1").arg(i * 97) };
            renderer->cubit()->select(tap);
            frames.ms.push_back(paintOnce(*renderer, image));
        }
        return frames;
    }

    // The first frame of each of `count` drags that start at rest, and the first frame at rest after each.
    std::pair<Frames, Frames> dragStarts(int count)
    {
        Frames starts;
        Frames stops;
        const QPoint centre(640, 450);
        for (int i = 0; i < count; ++i) {
            QTest::mousePress(renderer.get(), Qt::LeftButton, {}, centre);
            const QPoint to = centre + (i % 2 == 0 ? QPoint(30, 20) : QPoint(-30, -20));
            QTest::mouseMove(renderer.get(), to);
            starts.ms.push_back(paintOnce(*renderer, image));
            QTest::mouseRelease(renderer.get(), Qt::LeftButton, {}, to);
            stops.ms.push_back(paintOnce(*renderer, image));
        }
        return { starts, stops };
    }

    void report(const char* what, Frames frames)
    {
        const double first = frames.ms.front();
        frames.ms.erase(frames.ms.begin());
        std::cout << what << ": first frame " << first << " ms, then ";
        judge(what, std::move(frames));
    }

    void judge(const char* what, Frames frames)
    {
        const double median = frames.median();
        const double reference = referenceMs(image);
        std::cout << "median " << median << " ms, max " << frames.max() << " ms per frame; reference job "
                  << reference << " ms, ratio " << median / reference << std::endl;
        EXPECT_LT(median / reference, maxRatio) << what;
    }

    std::unique_ptr<FloorPlanRenderer> renderer;
    QImage image;
};

TEST_F(FloorPlanPerformance, PanningAndRestFrames)
{
    std::cout << "scale " << renderer->cubit()->state().scale << std::endl;
    report("whole floor at rest", atRest(10));
    report("whole floor at rest, selection changing", selecting(20));
    report("panning the whole floor", pan(40));
    const auto [starts, stops] = dragStarts(10);
    std::cout << "first frames of drags started at rest: ";
    judge("first frame of a drag", starts);
    std::cout << "first frames at rest after those drags: median " << Frames(stops).median() << " ms, max "
              << stops.max() << " ms (printed, not judged)" << std::endl;

    for (int i = 0; i < 20; ++i) {
        QWheelEvent wheel(QPointF(640, 450), renderer->mapToGlobal(QPointF(640, 450)), QPoint(),
            QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(renderer.get(), &wheel);
    }
    std::cout << "scale " << renderer->cubit()->state().scale << std::endl;
    report("zoomed in at rest", atRest(10));
    report("panning zoomed in", pan(40));
}

TEST_F(FloorPlanPerformance, HitTestAtRest)
{
    const FloorPlanRendererState& state = renderer->cubit()->state();
    QList<QPainterPath> paths;
    for (const auto& room : state.rooms)
        paths.append(ui::FloorPlanPath::getPath(room.corners));
    QRandomGenerator random(7);
    const int count = 2000;
    int hits = 0;
    test::OwnTimeClock clock;
    clock.start();
    for (int i = 0; i < count; ++i) {
        const QPointF point(random.bounded(state.size.width()), random.bounded(state.size.height()));
        hits += ui::FloorPlanHitTest::hit(state, paths, point, false).has_value() ? 1 : 0;
    }
    const double perHit = clock.elapsedMs() / count;
    std::cout << "hit test at rest: " << perHit << " ms per tap (" << hits << " of " << count << " hit)"
              << std::endl;
    EXPECT_EQ(hits, count) << "the rooms tile the floor";
    EXPECT_LT(perHit, 5.0);
}

} // namespace
