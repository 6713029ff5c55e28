/*
 * Checks how first() settles: with a value, a stream error, the end of the stream or a timeout.
 * Each row acts on the controller before first() is called and again while it is pending, and
 * runTask() then yields the outcome to compare. In each case the controller must have no listener
 * left afterwards.
 */
#include "foundation/async/time_source.h"
#include "foundation/async/timeout_error.h"
#include "foundation/streams/stream_controller.h"
#include "foundation/streams/stream_ended_error.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using foundation::StreamController;
using foundation::StreamMode;
using namespace std::chrono_literals;

namespace {

enum class Outcome { value, streamError, ended, timedOut };

struct FirstCase
{
    // Used as the test's name and, through PrintTo, in failure messages.
    const char* name;
    StreamMode mode;
    std::function<void(StreamController<int>&)> beforeAwait;
    std::function<void(StreamController<int>&)> whileAwaiting;
    Outcome outcome;
    // Compared only when the outcome is a value; the other rows fill it with 0.
    int value;
};

void PrintTo(const FirstCase& row, std::ostream* out)
{
    *out << row.name;
}

class StreamFirstTest : public ::testing::TestWithParam<FirstCase>
{
};

// Stands in for a step with no action, since calling an empty std::function would throw.
void nothing(StreamController<int>&) { }

} // namespace

TEST_P(StreamFirstTest, SettlesWithTheFirstOfValueErrorEndOrTimeout)
{
    const auto& row = GetParam();
    // first() may take 10s but runTask() waits only 5s, so the "silence" row can finish only
    // because this scale shortens the timeout. It is in force before first() is called.
    foundation::TimeSource::ScopedScale fast(0.001);
    StreamController<int> controller(row.mode);
    row.beforeAwait(controller);

    auto first = controller.stream().first(10s);
    // first() must already be listening when this runs: a broadcast stream does not keep events
    // for later listeners, so they would be lost.
    row.whileAwaiting(controller);
    auto outcome = test::runTask(std::move(first), 5s);

    // Stops the test here, as an unfinished task has neither a value nor an error to examine.
    ASSERT_TRUE(outcome.finished);
    switch (row.outcome) {
    case Outcome::value:
        EXPECT_EQ(outcome.value, row.value);
        break;
    case Outcome::streamError:
        EXPECT_THROW(outcome.rethrow(), std::invalid_argument);
        break;
    case Outcome::ended:
        EXPECT_THROW(outcome.rethrow(), foundation::StreamEndedError);
        break;
    case Outcome::timedOut:
        EXPECT_THROW(outcome.rethrow(), foundation::TimeoutError);
        break;
    }
    EXPECT_FALSE(controller.hasListener()) << "first() lets go of the stream";
}

INSTANTIATE_TEST_SUITE_P(Stream, StreamFirstTest,
    ::testing::Values(FirstCase { "nextValue", StreamMode::broadcast, [](auto& c) { c.add(1); },
                          [](auto& c) {
                              // The 1 was broadcast before anyone listened and is missed, so 2 is
                              // the first value; the 3 comes too late to change the result.
                              c.add(2);
                              c.add(3);
                          },
                          Outcome::value, 2 },
        FirstCase { "currentValue", StreamMode::currentValueFirst, [](auto& c) { c.add(7); }, nothing,
            Outcome::value, 7 },
        FirstCase { "keptValue", StreamMode::singleSubscription, [](auto& c) { c.add(5); }, nothing,
            Outcome::value, 5 },
        FirstCase { "errorEvent", StreamMode::broadcast, nothing,
            [](auto& c) { c.addError(std::make_exception_ptr(std::invalid_argument("bad"))); },
            Outcome::streamError, 0 },
        FirstCase {
            "endOfStream", StreamMode::broadcast, nothing, [](auto& c) { c.close(); }, Outcome::ended, 0 },
        FirstCase {
            "alreadyClosed", StreamMode::broadcast, [](auto& c) { c.close(); }, nothing, Outcome::ended, 0 },
        FirstCase { "silence", StreamMode::broadcast, nothing, nothing, Outcome::timedOut, 0 }),
    [](const auto& info) { return std::string(info.param.name); });
