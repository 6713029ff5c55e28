#include "misc/listeners.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using foundation::DisposeHandler;
using foundation::Listeners;

namespace {

DisposeHandler recording(std::vector<std::string>& log, std::string name)
{
    return DisposeHandler([&log, name] { log.push_back(name); });
}

} // namespace

TEST(ListenersTest, DisposeRunsEachHandlerOnceInInsertionOrderThenEmpties)
{
    std::vector<std::string> log;
    Listeners bag;
    bag.addDisposeHandler(recording(log, "a"));
    bag.addDisposeHandler(recording(log, "b"));
    bag.addDisposeHandler(recording(log, "c"));

    bag.dispose();
    bag.dispose();

    EXPECT_EQ(log, (std::vector<std::string> { "a", "b", "c" }));
    EXPECT_TRUE(bag.isEmpty());
}

TEST(ListenersTest, TheSameHandlerTwiceIsKeptOnceButTwoHandlersOverTheSameCodeAreBoth)
{
    std::vector<std::string> log;
    Listeners bag;
    const auto cancel = recording(log, "cancel");
    bag.addDisposeHandler(cancel);
    bag.addDisposeHandler(recording(log, "other"));
    bag.addDisposeHandler(cancel);
    bag.addDisposeHandler(recording(log, "cancel"));

    bag.dispose();

    EXPECT_EQ(log, (std::vector<std::string> { "cancel", "other", "cancel" }));
}

TEST(ListenersTest, ABagIsRefilledAfterDisposeAndKeepsHandlersAddedWhileDisposing)
{
    std::vector<std::string> log;
    Listeners bag;
    bag.addDisposeHandler(DisposeHandler([&] {
        log.push_back("first");
        bag.addDisposeHandler(recording(log, "added while disposing"));
    }));

    bag.dispose();
    EXPECT_EQ(log, (std::vector<std::string> { "first" }));

    bag.addDisposeHandler(recording(log, "refilled"));
    bag.dispose();
    EXPECT_EQ(log, (std::vector<std::string> { "first", "added while disposing", "refilled" }));
}

TEST(ListenersTest, ABagThatGoesAwayDisposesWhatIsLeft)
{
    std::vector<std::string> log;
    {
        Listeners bag;
        bag.addDisposeHandler(recording(log, "left"));
    }
    EXPECT_EQ(log, (std::vector<std::string> { "left" }));
}
