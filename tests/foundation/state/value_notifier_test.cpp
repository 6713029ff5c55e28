/*
 * Checks that a notifier calls its listeners inside setValue(), and what removal and disposal do
 * to those calls. addListener() returns a handler that removes the listener; its second argument,
 * when false, suppresses the immediate call with the current value. No event loop is needed, so
 * results are compared straight after each call.
 */
#include "foundation/state/value_notifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using foundation::DisposeHandler;
using foundation::ValueNotifier;

TEST(ValueNotifierTest, ListenersAreCalledSynchronouslyOnEverySetEvenWithAnEqualValue)
{
    ValueNotifier<int> notifier(1);
    std::vector<int> seen;
    notifier.addListener([&](int value) { seen.push_back(value); }, false);

    notifier.setValue(2);
    EXPECT_EQ(seen, (std::vector<int> { 2 }));
    notifier.setValue(2);
    EXPECT_EQ(seen, (std::vector<int> { 2, 2 }));
    EXPECT_EQ(notifier.value(), 2);
}

TEST(ValueNotifierTest, FireImmediatelyCallsTheNewListenerAloneWithTheCurrentValue)
{
    ValueNotifier<int> notifier(7);
    std::vector<int> first;
    std::vector<int> second;
    notifier.addListener([&](int value) { first.push_back(value); }, false);
    // Without the second argument the listener is called at once, so it sees the 7; the listener
    // added before it is not called again.
    notifier.addListener([&](int value) { second.push_back(value); });

    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, (std::vector<int> { 7 }));
}

TEST(ValueNotifierTest, ARemovedListenerIsNotCalledEvenWhenRemovedDuringTheSameNotification)
{
    ValueNotifier<int> notifier(0);
    std::vector<std::string> log;
    // Optional because the first listener refers to a handler that exists only once the second is
    // added. The first must therefore be registered without an immediate call, which would
    // dereference an empty optional.
    std::optional<DisposeHandler> removeSecond;
    notifier.addListener(
        [&](int) {
            log.push_back("first");
            (*removeSecond)();
        },
        false);
    removeSecond = notifier.addListener([&](int) { log.push_back("second"); }, false);

    notifier.setValue(1);
    // The first listener runs the same remove handler again here, so calling it twice must do no
    // harm.
    notifier.setValue(2);

    EXPECT_EQ(log, (std::vector<std::string> { "first", "first" }));
}

TEST(ValueNotifierTest, RemovingAfterTheNotifierIsGoneIsHarmless)
{
    auto notifier = std::make_unique<ValueNotifier<int>>(0);
    const auto remove = notifier->addListener([](int) {}, false);
    notifier.reset();
    // Nothing to compare: the handler just has to return although its notifier no longer exists.
    remove();
}

TEST(ValueNotifierTest, DisposeDropsListenersAndRefusesFurtherValues)
{
    ValueNotifier<int> notifier(0);
    int calls = 0;
    notifier.addListener([&](int) { ++calls; }, false);

    notifier.dispose();

    EXPECT_TRUE(notifier.isDisposed());
    EXPECT_FALSE(notifier.hasListeners());
    // A value set after dispose() is an error for the caller, not a silent no-op, and the dropped
    // listener stays uncalled.
    EXPECT_THROW(notifier.setValue(1), std::logic_error);
    EXPECT_EQ(calls, 0);
}
