#include "foundation/async/post_call.h"
#include "infrastructure/rest_api/aggregated_group/all_results.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QStringList>

#include <optional>

namespace {

using namespace std::chrono_literals;

// Longer than a time slice: the turn that did it has its slice used up.
constexpr auto longerThanASlice = foundation::TimeSlice::defaultLength * 3;

void busyFor(std::chrono::milliseconds duration)
{
    QElapsedTimer started;
    started.start();
    while (std::chrono::milliseconds(started.elapsed()) < duration) { }
}

// A read answered from a filled cache: it ends as it starts.
QCoro::Task<int> answered(int value)
{
    co_return value;
}

// Started in a turn whose slice is used up, the reads after the first wait for a later turn; each item is
// still started once, in order, and its task handed back.
TEST(StartEach, StartsGiveWayOnceTheTurnsSliceIsUsedUp)
{
    QStringList order;
    const auto start = [&order](const int& item) {
        order.append(QString::number(item));
        return answered(item);
    };
    std::optional<QCoro::Task<std::vector<QCoro::Task<int>>>> starting;
    foundation::postCall([&] {
        busyFor(longerThanASlice);
        starting = infra::startEach(QList<int> { 1, 2, 3 }, start);
        order.append(QStringLiteral("end of the turn"));
    });
    test::spinEventLoop();
    ASSERT_TRUE(starting);
    std::vector<QCoro::Task<int>> started = test::valueOf(std::move(*starting));

    EXPECT_EQ(order, (QStringList { "1", "end of the turn", "2", "3" }));
    QList<int> values;
    for (QCoro::Task<int>& task : started)
        values.append(test::valueOf(std::move(task)));
    EXPECT_EQ(values, (QList<int> { 1, 2, 3 }));
}

} // namespace
