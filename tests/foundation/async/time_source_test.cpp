/*
 * Checks durations, a coroutine delay and timers under a scaled clock, where each ScopedScale
 * object holds a scale for its own lifetime so that long waits pass in milliseconds.
 */
#include "foundation/async/time_source.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <memory>

using foundation::TimeSource;
using namespace std::chrono_literals;

TEST(TimeSource, ScalesDurationsAndRestoresTheScale)
{
    struct Row
    {
        double scale;
        std::chrono::milliseconds duration;
        std::chrono::milliseconds expected;
    };
    // At 0.001 a duration of 1 ms falls below one millisecond and becomes 0; a negative one is
    // raised to 0 instead of doubling to -10 ms.
    const Row rows[] = { { 1.0, 400ms, 400ms }, { 0.01, 400ms, 4ms }, { 0.01, 3000ms, 30ms },
        { 0.001, 1ms, 0ms }, { 0.0, 5000ms, 0ms }, { 2.0, -5ms, 0ms } };
    for (const auto& row : rows) {
        TimeSource::ScopedScale scale(row.scale);
        EXPECT_EQ(TimeSource::scaled(row.duration), row.expected)
            << row.scale << " x " << row.duration.count();
    }
    EXPECT_EQ(TimeSource::scale(), 1.0);
}

TEST(TimeSource, DelaysAndTimersFollowTheScale)
{
    TimeSource::ScopedScale fast(0.001);
    QElapsedTimer elapsed;
    elapsed.start();

    auto outcome = test::runTask(foundation::delay(60s), 5s);
    EXPECT_TRUE(outcome.finished);

    QTimer periodic;
    TimeSource::setInterval(periodic, 20s);
    EXPECT_EQ(periodic.intervalAsDuration(), 20ms);

    int shots = 0;
    TimeSource::singleShot(30s, &periodic, [&shots] { ++shots; });
    // The 30 s shot is due after 30 ms here, so 500 ms leaves ample room.
    test::spinEventLoop(500ms);
    EXPECT_EQ(shots, 1);
    EXPECT_LT(elapsed.elapsed(), 5000);
}

TEST(TimeSource, SingleShotDoesNotFireAfterItsContextIsGone)
{
    TimeSource::ScopedScale fast(0.001);
    int shots = 0;
    auto context = std::make_unique<QObject>();
    TimeSource::singleShot(10s, context.get(), [&shots] { ++shots; });
    context.reset();
    // The shot would be due after 10 ms, so this wait would show one that outlived its context.
    test::spinEventLoop(100ms);
    EXPECT_EQ(shots, 0);
}
