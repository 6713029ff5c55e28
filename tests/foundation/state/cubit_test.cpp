/*
 * Checks which emitted states a cubit publishes, when listeners hear of them and what a close
 * changes. TestCubit makes emit callable from the tests, and record() turns what the stream
 * delivers into a list of texts. A test subscribes first, emits, and spins the event loop before
 * it compares the list, because delivery comes after the current step while state() changes at
 * once. The subscription has to be held until that comparison.
 */
#include "foundation/state/cubit.h"

#include "support/run_task.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using foundation::Cubit;
using foundation::FirstEqualState;
using foundation::StreamSubscription;

namespace {

template <typename State> class TestCubit : public Cubit<State>
{
public:
    using Cubit<State>::Cubit;
    using Cubit<State>::emit;
};

// What listeners of a holder's stream were told, as "1", "2", ..., "done".
template <typename State, typename Text>
StreamSubscription record(const Cubit<State>& cubit, std::vector<std::string>& log, Text text)
{
    // The log is captured by reference and must outlive the subscription, so the tests declare it
    // first. The empty argument leaves out the callback between the one for values and the one for
    // the end.
    return cubit.stream().listen([&log, text](const State& state) { log.push_back(text(state)); }, {},
        [&log] { log.push_back("done"); });
}

std::string intText(int value)
{
    return std::to_string(value);
}

// One row: the states to emit, in order, into a cubit that starts at 0, and the texts its listener
// should have received.
struct PublishCase
{
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    std::string name;
    // Decides whether a first emit equal to the initial 0 is published or dropped.
    FirstEqualState firstEqual;
    std::vector<int> emitted;
    std::vector<std::string> published;
};

class CubitPublishingTest : public ::testing::TestWithParam<PublishCase>
{
};

} // namespace

TEST_P(CubitPublishingTest, PublishesEachStateThatDiffersFromTheCurrentOne)
{
    const auto& row = GetParam();
    TestCubit<int> cubit(0, row.firstEqual);
    std::vector<std::string> log;
    const auto subscription = record(cubit, log, intText);

    for (int state : row.emitted)
        cubit.emit(state);
    test::spinEventLoop();

    EXPECT_EQ(log, row.published);
    // A dropped state equals the current one, so the last emitted value is the state in either
    // case. back() is undefined on an empty vector, hence the initial 0 for a row without emits.
    EXPECT_EQ(cubit.state(), row.emitted.empty() ? 0 : row.emitted.back());
}

// With dropped, { 0, 1, 1, 2, 2 } gives "1", "2": the 0 equals the initial state and each repeat
// equals its predecessor. With published, { 0, 0, 1, 1 } lets the first 0 through but not the
// second. In { 1, 1, 0 } the 1 already counts as the first publication, so its repeat is dropped.
INSTANTIATE_TEST_SUITE_P(Cases, CubitPublishingTest,
    ::testing::Values(
        PublishCase { "changesInOrder", FirstEqualState::dropped, { 1, 2, 3 }, { "1", "2", "3" } },
        PublishCase { "equalStatesDropped", FirstEqualState::dropped, { 0, 1, 1, 2, 2 }, { "1", "2" } },
        PublishCase {
            "aReturnToAnEarlierStateIsPublished", FirstEqualState::dropped, { 1, 2, 1 }, { "1", "2", "1" } },
        PublishCase { "firstEqualPublishedOnce", FirstEqualState::published, { 0, 0, 1, 1 }, { "0", "1" } },
        PublishCase { "firstEqualOnlyWhileNothingWasPublished", FirstEqualState::published, { 1, 1, 0 },
            { "1", "0" } }),
    [](const auto& info) { return info.param.name; });

TEST(CubitTest, StateIsSetInsideEmitButListenersAreToldAfterTheStep)
{
    TestCubit<int> cubit(0);
    std::vector<std::string> log;
    const auto subscription = record(cubit, log, intText);

    cubit.emit(1);
    cubit.emit(2);
    EXPECT_EQ(cubit.state(), 2);
    EXPECT_TRUE(log.empty());

    test::spinEventLoop();
    // Both states arrive although the second replaced the first before any delivery; pending
    // states are not merged into the latest.
    EXPECT_EQ(log, (std::vector<std::string> { "1", "2" }));
}

TEST(CubitTest, CloseEndsTheStreamAfterEarlierStatesAndLaterEmitsAreDroppedSilently)
{
    TestCubit<int> cubit(0);
    std::vector<std::string> log;
    const auto subscription = record(cubit, log, intText);

    cubit.emit(1);
    // The 1 is still undelivered here and must arrive ahead of "done". The later emit(2) leaves
    // the state at 1, and the second close adds no second "done".
    cubit.close();
    cubit.emit(2);
    cubit.close();
    test::spinEventLoop();

    EXPECT_TRUE(cubit.isClosed());
    EXPECT_EQ(cubit.state(), 1);
    EXPECT_EQ(log, (std::vector<std::string> { "1", "done" }));
}

namespace {

// States of a class hierarchy, shared and compared by value.
class Shape
{
public:
    virtual ~Shape() = default;
    virtual bool equals(const Shape& other) const = 0;
    virtual std::string text() const = 0;
};

class Square final : public Shape
{
public:
    explicit Square(int side)
        : m_side(side)
    {
    }
    bool equals(const Shape& other) const override
    {
        // A cast of the pointer yields null for another kind of shape, so a square and a circle
        // compare as unequal instead of throwing.
        const auto* square = dynamic_cast<const Square*>(&other);
        return square && square->m_side == m_side;
    }
    std::string text() const override { return "Square(" + std::to_string(m_side) + ")"; }

private:
    int m_side;
};

class Circle final : public Shape
{
public:
    bool equals(const Shape& other) const override { return dynamic_cast<const Circle*>(&other) != nullptr; }
    std::string text() const override { return "Circle"; }
};

} // namespace

TEST(CubitTest, SharedStatesCompareByValueNotByPointer)
{
    using State = std::shared_ptr<const Shape>;
    TestCubit<State> cubit(std::make_shared<const Square>(1));
    std::vector<std::string> log;
    const auto subscription = record(cubit, log, [](const State& state) { return state->text(); });

    // A new object with the side of the current one: a comparison of pointers would publish it.
    // The second Circle is dropped in the same way, while Square(2) differs from the Circle before
    // it.
    cubit.emit(std::make_shared<const Square>(1));
    cubit.emit(std::make_shared<const Circle>());
    cubit.emit(std::make_shared<const Circle>());
    cubit.emit(std::make_shared<const Square>(2));
    test::spinEventLoop();

    EXPECT_EQ(log, (std::vector<std::string> { "Circle", "Square(2)" }));
}
