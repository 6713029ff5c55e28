/*
 * Checks what listeners of a stream receive under different modes and deliveries. Test cases
 * subscribe, add events or errors, and spin the event loop before the final comparison, because
 * even synchronous delivery leaves some calls, such as those for an already closed stream, until
 * after the current step. Mode rows run one fixed script against their expected logs, and
 * DeliveryTest repeats its cases for synchronous and posted delivery. Subscriptions stay in local
 * variables while events are due, since destroying one stops its calls.
 */
#include "foundation/async/post_call.h"
#include "foundation/streams/stream_controller.h"
#include "stream_recorder.h"
#include "support/log_capture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <optional>
#include <stdexcept>

using foundation::StreamController;
using foundation::StreamDelivery;
using foundation::StreamMode;
using foundation::StreamSubscription;

namespace {

// One row of the mode table: what listeners joining at three points of the same script should have
// logged.
struct ModeCase
{
    const char* name;
    StreamMode mode;
    StreamDelivery delivery;
    // Expected log of the listener that joins after 1 was added; `second` joins after 2, and
    // `afterClose` after 3 and the close.
    QStringList first;
    QStringList second;
    QStringList afterClose;
};

// GoogleTest finds this through the argument's namespace and prints the row's name in failure
// messages; without it the raw bytes of the struct would appear.
void PrintTo(const ModeCase& row, std::ostream* out)
{
    *out << row.name;
}

class StreamModesTest : public ::testing::TestWithParam<ModeCase>
{
};

// Listens with `log`, or writes "refused" when the stream does not take another listener.
std::optional<StreamSubscription> tryRecord(const foundation::Stream<int>& stream, QStringList& log)
{
    // A refused listen() throws, and catching it here lets the script go on with its remaining
    // steps.
    try {
        return test::record(stream, log);
    } catch (const std::logic_error&) {
        log.append(QStringLiteral("refused"));
        return std::nullopt;
    }
}

} // namespace

TEST_P(StreamModesTest, WhatEachListenerGets)
{
    const auto& row = GetParam();
    StreamController<int> controller(row.mode, row.delivery);
    QStringList first, second, afterClose;

    controller.add(1);
    auto a = tryRecord(controller.stream(), first);
    controller.add(2);
    auto b = tryRecord(controller.stream(), second);
    controller.add(3);
    controller.close();
    auto c = tryRecord(controller.stream(), afterClose);
    test::spinEventLoop();

    EXPECT_EQ(first, row.first);
    EXPECT_EQ(second, row.second);
    EXPECT_EQ(afterClose, row.afterClose);
}

// Broadcast gives a listener only what is added after it joined, so the first gets "2", "3" and
// the late one just the end. singleSubscription keeps the 1 for its first listener and refuses
// others, even after the close. currentValueFirst starts each listener with the latest value: the
// second begins with "2", and the one joining after the close still gets "3" before "done". The
// delivery makes no difference to these lists.
INSTANTIATE_TEST_SUITE_P(StreamController, StreamModesTest,
    ::testing::Values(ModeCase { "broadcastSynchronous", StreamMode::broadcast, StreamDelivery::synchronous,
                          { "2", "3", "done" }, { "3", "done" }, { "done" } },
        ModeCase { "broadcastPosted", StreamMode::broadcast, StreamDelivery::posted, { "2", "3", "done" },
            { "3", "done" }, { "done" } },
        ModeCase { "singleSubscriptionSynchronous", StreamMode::singleSubscription,
            StreamDelivery::synchronous, { "1", "2", "3", "done" }, { "refused" }, { "refused" } },
        ModeCase { "singleSubscriptionPosted", StreamMode::singleSubscription, StreamDelivery::posted,
            { "1", "2", "3", "done" }, { "refused" }, { "refused" } },
        ModeCase { "currentValueFirstSynchronous", StreamMode::currentValueFirst, StreamDelivery::synchronous,
            { "1", "2", "3", "done" }, { "2", "3", "done" }, { "3", "done" } },
        ModeCase { "currentValueFirstPosted", StreamMode::currentValueFirst, StreamDelivery::posted,
            { "1", "2", "3", "done" }, { "2", "3", "done" }, { "3", "done" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StreamController, SynchronousDeliveryIsInsideAddPostedDeliveryAfterTheStep)
{
    StreamController<int> synchronous(StreamMode::broadcast, StreamDelivery::synchronous);
    StreamController<int> posted(StreamMode::broadcast, StreamDelivery::posted);
    QStringList log;
    auto s = synchronous.stream().listen(
        [&log](int value) { log.append(QStringLiteral("sync %1").arg(value)); });
    auto p
        = posted.stream().listen([&log](int value) { log.append(QStringLiteral("posted %1").arg(value)); });

    // The posted stream gets its event first, yet "sync 1" leads the log because that listener
    // runs inside add(). The postCall() between the two posted adds shows that posted events keep
    // their place among other posted calls instead of being delivered in one batch.
    posted.add(1);
    synchronous.add(1);
    foundation::postCall([&log] { log.append(QStringLiteral("posted call")); });
    posted.add(2);
    log.append(QStringLiteral("step end"));
    test::spinEventLoop();

    EXPECT_EQ(log, QStringList({ "sync 1", "step end", "posted 1", "posted call", "posted 2" }));
}

TEST(StreamController, ListenNeverCallsBackInsideTheCall)
{
    for (auto mode :
        { StreamMode::broadcast, StreamMode::singleSubscription, StreamMode::currentValueFirst }) {
        StreamController<int> controller(mode, StreamDelivery::synchronous);
        controller.add(1);
        // Closing beforehand means that a kept or current value and the end are already available
        // when the listener joins; even those must wait for the spin.
        controller.close();
        QStringList log;
        auto subscription = test::record(controller.stream(), log);
        // Adds the mode's number to a failure, as the loop would otherwise not tell which mode it
        // came from.
        EXPECT_TRUE(log.isEmpty()) << static_cast<int>(mode);
        test::spinEventLoop();
        EXPECT_EQ(log.last(), QStringLiteral("done"));
    }
}

TEST(StreamController, PostedEventsGoToTheListenersPresentWhenAdded)
{
    // The expectations hold only if a controller built without arguments broadcasts and posts:
    // three listeners are accepted, the late one misses the 1, and a cancel after add(1) still
    // prevents its delivery.
    StreamController<int> controller;
    QStringList early, late, cancelled;
    auto e = test::record(controller.stream(), early);
    auto c = test::record(controller.stream(), cancelled);
    controller.add(1);
    auto l = test::record(controller.stream(), late);
    // The 1 is already on its way to this listener; cancelling has to stop events that are pending
    // as well as later ones.
    c.cancel();
    controller.add(2);
    test::spinEventLoop();

    EXPECT_EQ(early, QStringList({ "1", "2" }));
    EXPECT_EQ(late, QStringList({ "2" }));
    EXPECT_TRUE(cancelled.isEmpty());
    EXPECT_FALSE(c.isActive());
}

namespace {

class DeliveryTest : public ::testing::TestWithParam<StreamDelivery>
{
};

} // namespace

TEST_P(DeliveryTest, ListenersMayCancelThemselvesOrOthersAndAddEventsWhileBeingCalled)
{
    StreamController<int> controller(StreamMode::broadcast, GetParam());
    QStringList log;
    // Declared ahead of the listeners because the first callback resets both handles. They are
    // optionals so that they can be emptied from inside that callback.
    std::optional<StreamSubscription> self, victim;
    self = controller.stream().listen([&](int value) {
        log.append(QStringLiteral("self %1").arg(value));
        // The lambda goes on to use its captures after this, so the controller must keep the
        // callback alive until it returns.
        self.reset(); // destroys the handle of the listener being called
        victim.reset();
    });
    auto adder = controller.stream().listen([&](int value) {
        log.append(QStringLiteral("adder %1").arg(value));
        // Limits the nested add to the first event; otherwise each delivery would add another.
        if (value == 1)
            controller.add(2);
    });
    victim
        = controller.stream().listen([&](int value) { log.append(QStringLiteral("victim %1").arg(value)); });
    auto last
        = controller.stream().listen([&](int value) { log.append(QStringLiteral("last %1").arg(value)); });

    // The first listener removes itself and the victim, so the victim is never called although it
    // was present at the add. The nested 2 has to wait until the 1 has reached the last listener,
    // even with synchronous delivery: "last 1" comes before "adder 2".
    controller.add(1);
    test::spinEventLoop();
    // With posted delivery the 2 is added while the first spin is delivering the 1, so the loop
    // gets a second turn.
    test::spinEventLoop();

    EXPECT_EQ(log, QStringList({ "self 1", "adder 1", "last 1", "adder 2", "last 2" }));
}

TEST_P(DeliveryTest, ErrorsReachOnErrorAndFailuresOfOneListenerSpareTheOthers)
{
    test::LogCapture captured;
    StreamController<int> controller(StreamMode::broadcast, GetParam());
    QStringList log;
    auto recorded = test::record(controller.stream(), log);
    auto throwing = controller.stream().listen([](int) { throw std::runtime_error("listener broke"); });
    auto withoutErrorCallback = controller.stream().listen([](int) {});
    auto after = test::record(controller.stream(), log);

    controller.add(1);
    controller.addError(std::make_exception_ptr(std::invalid_argument("bad value")));
    test::spinEventLoop();

    // The listener registered after the throwing one still gets both events. Two listeners have no
    // error callback, `throwing` and `withoutErrorCallback`, so the one error is logged twice as
    // unhandled.
    EXPECT_EQ(log, QStringList({ "1", "1", "error: bad value", "error: bad value" }));
    EXPECT_EQ(captured.lines,
        QStringList({ "A stream listener failed: listener broke", "Unhandled stream error: bad value",
            "Unhandled stream error: bad value" }));
}

TEST_P(DeliveryTest, NothingIsDeliveredAfterClose)
{
    StreamController<int> controller(StreamMode::currentValueFirst, GetParam());
    QStringList log;
    auto subscription = test::record(controller.stream(), log);
    controller.add(1);
    controller.close();
    // Adding a value or an error and closing again are ignored without an exception once the
    // controller is closed; value() stays at 1 and "done" comes once.
    controller.add(2);
    controller.addError(std::make_exception_ptr(std::runtime_error("late")));
    controller.close();
    test::spinEventLoop();

    EXPECT_EQ(log, QStringList({ "1", "done" }));
    EXPECT_EQ(controller.value(), 1);
    EXPECT_FALSE(subscription.isActive());
    EXPECT_FALSE(controller.hasListener());
}

// Runs each DeliveryTest case twice, with the delivery in the test's name.
INSTANTIATE_TEST_SUITE_P(StreamController, DeliveryTest,
    ::testing::Values(StreamDelivery::synchronous, StreamDelivery::posted),
    [](const auto& info) { return info.param == StreamDelivery::synchronous ? "synchronous" : "posted"; });

TEST(StreamController, DestroyingTheControllerEndsTheStreamAfterTheStep)
{
    QStringList log;
    // Declared outside the block so that it outlives the controller and can still receive the end.
    StreamSubscription subscription;
    {
        StreamController<int> controller(StreamMode::broadcast, StreamDelivery::synchronous);
        subscription = test::record(controller.stream(), log);
        controller.add(1);
    }
    // The value came inside add(), but the destructor does not call the listener itself; "done"
    // needs the spin.
    EXPECT_EQ(log, QStringList({ "1" }));
    test::spinEventLoop();
    EXPECT_EQ(log, QStringList({ "1", "done" }));
}

TEST(StreamController, ADestroyedSubscriptionIsNeverCalled)
{
    StreamController<int> controller;
    QStringList log;
    {
        auto subscription = test::record(controller.stream(), log);
        // Posted while the listener exists, but the handle is destroyed before the loop runs, so
        // the event is discarded. The 2 added afterwards finds no listener.
        controller.add(1);
    }
    controller.add(2);
    test::spinEventLoop();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(controller.hasListener());
}
