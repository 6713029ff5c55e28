/*
 * Drives ValueNotifier objects through a series of states and compares what the listening helpers
 * report to their callbacks. The subscriptions live in a Listeners bag, and disposing it ends
 * them. A table covers which changes a plain and a nullable selector pass on; separate tests cover
 * disposal, the optional first call and selected types without a default constructor. Mirror
 * subscribes through a bag of its own, which shows the order in which disposal proceeds.
 */
#include "foundation/state/value_notifier.h"
#include "misc/disposable_state_notifier.h"
#include "misc/state_listeners.h"
#include "misc/value_listeners.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using foundation::DisposableStateNotifier;
using foundation::DisposeHandler;
using foundation::Listeners;
using foundation::ValueNotifier;

namespace {

struct Room
{
    std::optional<int> focused;
    int floor = 0;
};

struct ValueCase
{
    std::string name;
    Room initial;
    std::vector<Room> later;
    std::vector<int> floors;
    std::vector<std::optional<int>> focused;
};

class ValueListenersTest : public ::testing::TestWithParam<ValueCase>
{
};

} // namespace

TEST_P(ValueListenersTest, ReportsOnlyChangesOfTheSelectedValue)
{
    const auto& row = GetParam();
    ValueNotifier<Room> notifier(row.initial);
    Listeners bag;
    std::vector<int> floors;
    std::vector<std::optional<int>> focused;
    foundation::listenToValue(
        bag, notifier, [](const Room& room) { return room.floor; },
        [&](int floor) { floors.push_back(floor); });
    foundation::listenToNullableValue(
        bag, notifier, [](const Room& room) { return room.focused; },
        [&](const std::optional<int>& id) { focused.push_back(id); });

    // No event loop runs in this test, so the vectors can be compared right after the loop only
    // because setValue calls the listeners before it returns.
    for (const auto& room : row.later)
        notifier.setValue(room);

    EXPECT_EQ(floors, row.floors);
    EXPECT_EQ(focused, row.focused);
}

// The two selectors are judged apart. In backToAbsentIsReported the start { 3, 0 } reports floor 0
// and focus 3; { nullopt, 1 } reports both again; { nullopt, 2 } changes the floor alone; { 4, 2 }
// the focus alone. That gives floors 0, 1, 2 and focus 3, nullopt, 4.
INSTANTIATE_TEST_SUITE_P(Cases, ValueListenersTest,
    ::testing::Values(
        ValueCase { "firstValueAtOnceAbsentFirstValueSilent", { std::nullopt, 0 }, {}, { 0 }, {} },
        ValueCase { "presentFirstValueReported", { 5, 1 }, {}, { 1 }, { 5 } },
        ValueCase { "sameSelectedValueTwiceIsOneCall", { std::nullopt, 0 },
            { { std::nullopt, 0 }, { 3, 0 }, { 3, 0 } }, { 0 }, { 3 } },
        ValueCase { "backToAbsentIsReported", { 3, 0 },
            { { std::nullopt, 1 }, { std::nullopt, 2 }, { 4, 2 } }, { 0, 1, 2 }, { 3, std::nullopt, 4 } },
        ValueCase {
            "returnToAnEarlierValueIsAChange", { 1, 0 }, { { 2, 1 }, { 1, 0 } }, { 0, 1, 0 }, { 1, 2, 1 } }),
    [](const auto& info) { return info.param.name; });

TEST(ValueListenersLifetimeTest, NothingIsReportedAfterTheBagIsDisposed)
{
    ValueNotifier<Room> notifier({ std::nullopt, 0 });
    Listeners bag;
    int stateCalls = 0;
    int valueCalls = 0;
    foundation::listenToState(bag, notifier, [&](const Room&) { ++stateCalls; });
    foundation::listenToValue(
        bag, notifier, [](const Room& room) { return room.floor; }, [&](int) { ++valueCalls; });
    foundation::listenToNullableValue(
        bag, notifier, [](const Room& room) { return room.focused; }, [&](const auto&) { ++valueCalls; });

    bag.dispose();
    notifier.setValue({ 9, 9 });

    EXPECT_EQ(stateCalls, 1);
    // The one call comes from the floor selector at subscription. The nullable selector adds none,
    // because an absent first value is not reported; otherwise this would be 2.
    EXPECT_EQ(valueCalls, 1);
    EXPECT_FALSE(notifier.hasListeners());
}

TEST(ValueListenersLifetimeTest, ListenToStateWithoutFireImmediatelyWaitsForTheNextState)
{
    ValueNotifier<int> notifier(1);
    Listeners bag;
    std::vector<int> seen;
    // The false turns off the immediate call, so the starting value 1 is missing from what was
    // seen.
    foundation::listenToState(
        bag, notifier, [&](int value) { seen.push_back(value); }, false);
    notifier.setValue(2);
    EXPECT_EQ(seen, (std::vector<int> { 2 }));
}

namespace {

// A holder that follows another one through its own bag, as repositories and services do.
class Mirror : public DisposableStateNotifier<int>
{
public:
    Mirror(ValueNotifier<int>& source, std::vector<std::string>& log)
        : DisposableStateNotifier<int>(0)
    {
        // The immediate call copies the source's current value during construction, replacing the
        // 0 given to the base.
        foundation::listenToState(listeners(), source, [this](int value) { setValue(value); });
        // The handler runs while the bag is disposed, and isDisposed() still being false at that
        // moment proves that the bag goes first. The log is held by reference and must outlive the
        // mirror.
        listeners().addDisposeHandler(DisposeHandler(
            [this, &log] { log.push_back(isDisposed() ? "bag after notifier" : "bag before notifier"); }));
    }
};

} // namespace

TEST(DisposableStateNotifierTest, DisposeLetsGoOfItsSubscriptionsFirstThenOfItsListeners)
{
    ValueNotifier<int> source(4);
    std::vector<std::string> log;
    Mirror mirror(source, log);
    int mirrorCalls = 0;
    mirror.addListener([&](int) { ++mirrorCalls; }, false);
    EXPECT_EQ(mirror.value(), 4);

    mirror.dispose();
    source.setValue(5);

    EXPECT_EQ(log, (std::vector<std::string> { "bag before notifier" }));
    EXPECT_EQ(mirror.value(), 4);
    EXPECT_EQ(mirrorCalls, 0);
    EXPECT_FALSE(source.hasListeners());
}

namespace {

// Selected values are often value objects that have no empty form.
class Label
{
public:
    // Declaring this constructor removes the default one, so a helper that default-constructs a
    // place for the previous value would not compile with Label.
    explicit Label(std::string text)
        : m_text(std::move(text))
    {
    }
    bool operator==(const Label&) const = default;
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

} // namespace

TEST(ValueListenersLifetimeTest, SelectedValuesNeedNoEmptyForm)
{
    ValueNotifier<int> notifier(1);
    Listeners bag;
    std::vector<std::string> seen;
    foundation::listenToValue(
        bag, notifier, [](int floor) { return Label(floor > 0 ? "upstairs" : "ground"); },
        [&](const Label& label) { seen.push_back(label.text()); });
    // 1 and 2 both select "upstairs", so this step is silent; 0 then selects "ground".
    notifier.setValue(2);
    notifier.setValue(0);
    EXPECT_EQ(seen, (std::vector<std::string> { "upstairs", "ground" }));
}
