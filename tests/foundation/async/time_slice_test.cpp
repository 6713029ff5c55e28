#include "foundation/async/post_call.h"
#include "foundation/async/time_slice.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStringList>

#include <optional>

namespace {

using namespace std::chrono_literals;

constexpr auto itemLength = 30ms;
// Two items always use it up; one item leaves 27 ms to spare, so a busy machine that suspends the test for a
// few milliseconds does not use it up after one.
constexpr auto sliceOfNearlyTwoItems = itemLength * 19 / 10;

void busyFor(std::chrono::milliseconds duration)
{
    QElapsedTimer started;
    started.start();
    while (std::chrono::milliseconds(started.elapsed()) < duration) { }
}

QCoro::Task<> threeItems(std::chrono::milliseconds sliceLength, QStringList* order)
{
    foundation::TimeSlice slice(sliceLength);
    for (int item = 1; item <= 3; ++item) {
        busyFor(itemLength);
        order->append(QStringLiteral("item %1").arg(item));
        co_await slice.pause();
    }
}

struct SliceCase
{
    const char* name;
    std::chrono::milliseconds length;
    QStringList expected;
};

class TimeSliceTest : public ::testing::TestWithParam<SliceCase>
{
};

// What was posted before the loop shows where the loop gave the event loop its turn.
TEST_P(TimeSliceTest, PausesOnlyOnceTheSliceIsUsedUpAndStartsANewOneThere)
{
    QStringList order;
    foundation::postCall([&order] { order.append(QStringLiteral("posted")); });

    test::runTask(threeItems(GetParam().length, &order));
    test::spinEventLoop();

    EXPECT_EQ(order, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeSliceTest,
    ::testing::Values(SliceCase { "never_used_up", 1h, { "item 1", "item 2", "item 3", "posted" } },
        SliceCase { "used_up_by_each_item", 1ms, { "item 1", "posted", "item 2", "item 3" } },
        SliceCase {
            "used_up_by_two_items", sliceOfNearlyTwoItems, { "item 1", "item 2", "posted", "item 3" } }),
    [](const auto& info) { return std::string(info.param.name); });

// Work that the turn of posted calls did before a loop began counts against the loop's slice: a loop that
// a turn starts after a long call pauses after its first item, and gets a whole slice after the pause.
TEST(TimeSliceTurn, EarlierWorkOfTheTurnCounts)
{
    QStringList order;
    std::optional<QCoro::Task<>> loop;
    foundation::postCall([&order] {
        busyFor(itemLength);
        order.append(QStringLiteral("long call"));
        foundation::postCall([&order] { order.append(QStringLiteral("next turn")); });
    });
    foundation::postCall([&order, &loop] { loop = threeItems(sliceOfNearlyTwoItems, &order); });
    test::spinEventLoop();
    ASSERT_TRUE(loop);
    EXPECT_TRUE(test::runTask(std::move(*loop)).finished);

    EXPECT_EQ(order, (QStringList { "long call", "item 1", "next turn", "item 2", "item 3" }));
}

} // namespace
