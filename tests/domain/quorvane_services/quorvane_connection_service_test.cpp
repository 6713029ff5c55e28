/*
 * Drives the connection service against a fake adapter to pin how session errors travel and when
 * the subscription behind them begins and ends. An error added to the adapter's stream goes
 * through the service's own channel to whoever listens there, with each hop delivered by the event
 * loop, so the tests settle before they look at results. Connecting or an explicit setup opens the
 * channel, while closing it or disconnecting ends its listeners. The journal shared with the
 * adapter records which adapter calls were made, and in what order.
 */
#include "domain/quorvane_system/quorvane_connection/connection_error_exception.h"
#include "domain/quorvane_system/quorvane_connection/credentials/input_error.h"
#include "domain/quorvane_system/quorvane_connection/quorvane_connection_service.h"
#include "fakes.h"
#include "foundation/streams/stream_subscription.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

namespace domain {
namespace {

using test_fakes::FakeConnectionAdapter;
using test_fakes::Journal;

// What one listener of the session-error stream received.
struct Listener
{
    // The callbacks capture this, so a Listener has to stay at the address where it was built for
    // as long as the subscription lives.
    explicit Listener(const foundation::Stream<SessionError>& stream)
        : subscription(stream.listen(
            [this](const SessionError& e) { received.append(e); }, {}, [this] { ended = true; }))
    {
    }

    QList<SessionError> received;
    bool ended = false;
    // Declared last on purpose: received and ended are already constructed when listen() hands out
    // callbacks that write to them, and the subscription is destroyed before they are.
    foundation::StreamSubscription subscription;
};

// Lets the posted deliveries of both hops (adapter to service, service to listener) run.
void settle()
{
    // The second hop is only posted once the first has run, so a single pass could stop halfway.
    // Settling too briefly would also let the checks that nothing arrived pass without proving
    // anything.
    for (int i = 0; i < 3; ++i)
        test::spinEventLoop(std::chrono::milliseconds(5));
}

const SessionError noAnswer = SessionError::fromCommunicationError(CommunicationError::noAnswer);
const SessionError foreign = SessionError::fromCommunicationError(CommunicationError::foreignConfiguration);
const SessionError fine = SessionError::fromCommunicationError(CommunicationError::none);

class QuorvaneConnectionServiceTest : public testing::Test
{
protected:
    QCoro::Task<std::shared_ptr<const Quorvane>> login()
    {
        return service.connect(QuorvaneAddress(IP(QStringLiteral("10.0.0.2"))),
            Username(QStringLiteral("admin")), Password(QStringLiteral("secret")));
    }

    // The order of these three members matters, because each initializer uses the member before
    // it.
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    std::shared_ptr<FakeConnectionAdapter> adapter = std::make_shared<FakeConnectionAdapter>(journal);
    QuorvaneConnectionService service { adapter };
};

TEST_F(QuorvaneConnectionServiceTest, SessionErrorsReachListenersUntilLogout)
{
    auto connected = test::runTask(login());
    ASSERT_FALSE(connected.threw());
    EXPECT_EQ(*connected.value, adapter->connected);
    EXPECT_EQ(service.getCurrentQuorvane(), adapter->connected);

    // No setup call comes first, so this also shows that a successful connect opens the channel by
    // itself.
    Listener listener(service.sessionErrorStream());
    settle();
    adapter->errors.add(noAnswer);
    adapter->errors.add(foreign);
    settle();
    EXPECT_EQ(listener.received, (QList<SessionError> { noAnswer, foreign }));

    (void)test::runTask(service.disconnect());
    // A third error after logout: if it were still forwarded, the size below would be 3 instead of
    // 2.
    adapter->errors.add(fine);
    settle();
    EXPECT_EQ(listener.received.size(), 2);
    EXPECT_TRUE(listener.ended);
    EXPECT_FALSE(adapter->errors.hasListener());
    EXPECT_EQ(service.getCurrentQuorvane(), nullptr);
    EXPECT_EQ(journal->calls, (QStringList { "connect admin@https://10.0.0.2:8443/", "disconnect" }));
}

TEST_F(QuorvaneConnectionServiceTest, ReloadEndsOldListenersAndFeedsOnlyNewOnes)
{
    (void)test::runTask(login());
    Listener before(service.sessionErrorStream());
    settle();

    // The reload of the connection state holder, step by step.
    service.closeSessionErrorStream();
    (void)test::runTask(service.reconnect());
    adapter->errors.add(noAnswer); // between the channels: nobody gets it
    settle();
    service.setupSessionErrorStream();
    Listener after(service.sessionErrorStream());
    settle();
    adapter->errors.add(foreign);
    settle();

    EXPECT_TRUE(before.ended);
    // The old listener was cut off before noAnswer was added, so it sees neither that error nor
    // the later one.
    EXPECT_TRUE(before.received.isEmpty());
    EXPECT_FALSE(after.ended);
    // Exactly one entry: errors raised between the two channels are not kept and replayed to the
    // new listener.
    EXPECT_EQ(after.received, QList<SessionError> { foreign });
    EXPECT_EQ(journal->calls, (QStringList { "connect admin@https://10.0.0.2:8443/", "reconnect" }));
    EXPECT_NE(service.getCurrentQuorvane(), nullptr);
}

TEST_F(QuorvaneConnectionServiceTest, RefusedLoginLeavesNoSubscription)
{
    // A rejected input is the one failure tested here after which connect() leaves nothing
    // attached to the adapter; compare the next test.
    adapter->connectFailure
        = std::make_exception_ptr(InputError({ .passwordError = InputErrorReason::wrong }));

    auto refused = test::runTask(login());

    EXPECT_THROW(refused.rethrow(), InputError);
    EXPECT_FALSE(adapter->errors.hasListener());
}

TEST_F(QuorvaneConnectionServiceTest, OtherLoginFailuresKeepTheSubscriptionUntilDisconnect)
{
    adapter->connectFailure = std::make_exception_ptr(ConnectionErrorException(ConnectionError::unknown));

    auto failed = test::runTask(login());

    EXPECT_THROW(failed.rethrow(), ConnectionErrorException);
    // After a failure other than InputError the service stays attached to the adapter's errors,
    // and disconnect() is what releases it, even though no login succeeded.
    EXPECT_TRUE(adapter->errors.hasListener());
    (void)test::runTask(service.disconnect());
    EXPECT_FALSE(adapter->errors.hasListener());
}

TEST_F(QuorvaneConnectionServiceTest, SecondSetupReplacesChannelAndSubscription)
{
    service.setupSessionErrorStream();
    Listener first(service.sessionErrorStream());
    // Set up again without closing first. The old channel must end and the old adapter
    // subscription must go, since a leftover one could deliver noAnswer to the second listener
    // twice.
    service.setupSessionErrorStream();
    Listener second(service.sessionErrorStream());
    settle();
    adapter->errors.add(noAnswer);
    settle();

    EXPECT_TRUE(first.ended);
    EXPECT_TRUE(first.received.isEmpty());
    EXPECT_EQ(second.received, QList<SessionError> { noAnswer });
}

TEST_F(QuorvaneConnectionServiceTest, StreamBeforeAnySetupIsAProgrammingError)
{
    EXPECT_THROW((void)service.sessionErrorStream(), std::logic_error);
    // Closing is tolerated when nothing was opened, so callers need not track whether a channel
    // exists.
    EXPECT_NO_THROW(service.closeSessionErrorStream());
}

TEST(SessionErrorTest, LevelFollowsTheCommunicationError)
{
    EXPECT_EQ(noAnswer,
        SessionError(ErrorLevel::critical, ErrorGroup::communication, CommunicationError::noAnswer));
    EXPECT_EQ(foreign.level(), ErrorLevel::warning);
    EXPECT_EQ(fine.level(), ErrorLevel::none);
    EXPECT_EQ(SessionError(ErrorLevel::critical, ErrorGroup::connection).toString(),
        QStringLiteral("SessionError(level: ErrorLevel.critical, group: ErrorGroup.connection, "
                       "communicationError: null)"));
}

} // namespace
} // namespace domain
