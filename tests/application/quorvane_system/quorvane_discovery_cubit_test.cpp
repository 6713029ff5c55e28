#include "application/quorvane_system/quorvane_discovery_cubit.h"

#include "foundation/async/time_source.h"
#include "support/run_task.h"
#include "support/stand_in_discovery.h"

#include <gtest/gtest.h>

namespace {

using app::QuorvaneDiscoveryCubit;
using domain::DiscoveryStatus;
using domain::QuorvaneAdvertisement;
using namespace std::chrono_literals;

using test::StandInDiscovery;

class DiscoveryCubitTest : public ::testing::Test
{
protected:
    DiscoveryCubitTest()
    {
        m_states = cubit.stream().listen(
            [this](const app::QuorvaneDiscoveryState& state) { states.append(summary(state)); });
    }

    static QString summary(const app::QuorvaneDiscoveryState& state)
    {
        if (const auto* searching = state.as<app::QuorvaneDiscoveryState::Searching>()) {
            QStringList found;
            for (const QuorvaneAdvertisement& advertisement : searching->foundQuorvanes)
                found.append(advertisement.serialNumber() + u'@' + advertisement.ip());
            return QStringLiteral("searching[%1]").arg(found.join(u", "));
        }
        if (state.is<app::QuorvaneDiscoveryState::Idle>())
            return QStringLiteral("idle");
        return state.is<app::QuorvaneDiscoveryState::UnsuccessfulSearch>()
            ? QStringLiteral("unsuccessfulSearch")
            : QStringLiteral("failure");
    }

    void start()
    {
        test::runTask(cubit.discoveryStartRequested());
        test::spinEventLoop(5ms);
    }

    // Turns the sixty seconds of a search into 120 ms: waits of 30 ms stay inside the countdown,
    // those of 200 or 250 ms go past it. It stands above the cubit so that it already applies when
    // the cubit is built.
    const foundation::TimeSource::ScopedScale m_fast { 0.002 };
    std::shared_ptr<StandInDiscovery> adapter = std::make_shared<StandInDiscovery>();
    QuorvaneDiscoveryCubit cubit { adapter };
    QStringList states;

private:
    foundation::StreamSubscription m_states;
};

// Both calls are made before either is awaited, so the second arrives while the first is still
// starting.
TEST_F(DiscoveryCubitTest, twoRequestsStartOneSearch)
{
    auto first = cubit.discoveryStartRequested();
    auto second = cubit.discoveryStartRequested();
    test::runTask(std::move(second));
    test::runTask(std::move(first));
    test::spinEventLoop(5ms);
    EXPECT_EQ(adapter->starts, 1);
    EXPECT_EQ(states, QStringList { QStringLiteral("searching[]") });
}

TEST_F(DiscoveryCubitTest, searchWithoutResultIsReportedOnceAfterSixtySeconds)
{
    // The minute as 600 ms: a busy machine may overrun the early look by far without reaching it.
    const foundation::TimeSource::ScopedScale minuteAsSixHundredMs { 0.01 };
    // The longer minute must be in force before this call, which begins the countdown.
    start();
    test::spinEventLoop(40ms);
    EXPECT_EQ(states, QStringList { QStringLiteral("searching[]") });
    test::spinEventLoop(900ms);
    EXPECT_EQ(states, (QStringList { QStringLiteral("searching[]"), QStringLiteral("unsuccessfulSearch") }));
}

// One find ends the countdown for good. Losing the controller again empties the list but does not
// restart it: 250 ms is twice the scaled minute, and no unsuccessfulSearch follows.
TEST_F(DiscoveryCubitTest, controllerFoundInTimeEndsTheCountdownForThisSearch)
{
    start();
    adapter->announce(QStringLiteral("s1"), QStringLiteral("10.0.0.5"));
    test::spinEventLoop(5ms);
    adapter->loseAll();
    test::spinEventLoop(250ms);
    EXPECT_EQ(states,
        (QStringList { QStringLiteral("searching[]"), QStringLiteral("searching[s1@10.0.0.5]"),
            QStringLiteral("searching[]") }));
}

// The second announcement of s1 changes the address in its row and does not move it behind s2.
TEST_F(DiscoveryCubitTest, oneRowPerSerialAtItsFirstPlaceWithTheNewestAddress)
{
    start();
    adapter->announce(QStringLiteral("s1"), QStringLiteral("10.0.0.5"));
    adapter->announce(QStringLiteral("s2"), QStringLiteral("10.0.0.6"));
    adapter->announce(QStringLiteral("s1"), QStringLiteral("10.0.0.9"));
    test::spinEventLoop(5ms);
    EXPECT_EQ(states.back(), QStringLiteral("searching[s1@10.0.0.9, s2@10.0.0.6]"));
}

// The stop comes well inside the 120 ms, and the 200 ms after it would have shown a countdown
// still running. The second search then runs out by itself, so it got a countdown of its own.
TEST_F(DiscoveryCubitTest, stopCancelsTheCountdownAndANewStartRestartsIt)
{
    start();
    test::spinEventLoop(30ms);
    cubit.stopDiscovery();
    test::spinEventLoop(200ms);
    EXPECT_EQ(states, (QStringList { QStringLiteral("searching[]"), QStringLiteral("idle") }));

    start();
    test::spinEventLoop(200ms);
    EXPECT_EQ(adapter->starts, 2);
    EXPECT_EQ(
        states.mid(2), (QStringList { QStringLiteral("searching[]"), QStringLiteral("unsuccessfulSearch") }));
}

// The failed start counts in starts too, hence 2. A failure must not leave the cubit believing
// that a search is running, or the second request would be ignored.
TEST_F(DiscoveryCubitTest, failedStartIsReportedAndTheNextRequestStartsAgain)
{
    adapter->failNextStart = true;
    start();
    EXPECT_EQ(states.value(0), QStringLiteral("failure"));
    start();
    EXPECT_EQ(adapter->starts, 2);
    EXPECT_EQ(states.back(), QStringLiteral("searching[]"));
}

} // namespace
