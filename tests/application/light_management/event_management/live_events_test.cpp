/*
 * Runs the live-event cubit against a simulated controller: subscriptions go out as requests,
 * events come back over a simulated socket, and what the cubit publishes is logged with the prefix
 * "live: ". The life cycle is moved by hand, and the screen saver is reached over a private
 * session bus, so neither depends on the desktop the tests run on. Most tests subscribe the three
 * inputs, cause one event or failure, wait for it to take effect, and compare the log. The order
 * matters: the log is emptied after the subscription where only later lines count.
 */
#include "application/light_management/event_management/event_management_cubit.h"
#include "domain/light_management/logical_device/logical_device_repository.h"
#include "domain/platform/app_lifecycle.h"
#include "foundation/text/text_of.h"
#include "infrastructure/event_management/i_event_manager.h"
#include "infrastructure/platform_adapters/keep_awake/screen_saver_keep_awake.h"
#include "private_session_bus.h"
#include "screen_saver_stand_in.h"
#include "support/controller/simulated_event_socket.h"
#include "support/light_management/logged_in_fixture.h"
#include "support/log_capture.h"
#include "support/run_task.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using app::EventManagementCubit;
using domain::AppLifecycleState;
using test::runTask;
using namespace std::chrono_literals;

// The variable exists for its initialiser, which registers the environment before main() runs the
// tests. GoogleTest takes ownership of the object, sets it up before the first test and tears it
// down after the last, so it must not be deleted here.
const auto* const sessionBus
    = ::testing::AddGlobalTestEnvironment(new test::light_management::PrivateSessionBus);

// The life cycle as the test moves it.
class DrivenLifecycle : public domain::AppLifecycle
{
public:
    // Each observer is held by a shared pointer, which gives it an identity to be removed by. The
    // handler keeps just a weak pointer: once the entry is gone, lock() gives null, which matches
    // nothing in the list, so disposing again is harmless. The handler also uses this object,
    // which must therefore still exist when it runs.
    foundation::DisposeHandler addObserver(Observer observer) override
    {
        m_observers.push_back(std::make_shared<Observer>(std::move(observer)));
        std::weak_ptr<Observer> added = m_observers.back();
        return foundation::DisposeHandler([this, added] { std::erase(m_observers, added.lock()); });
    }

    void move(AppLifecycleState state)
    {
        // Iterates over a copy because an observer may add or remove observers while it is called.
        // The copy also keeps them alive; one removed during a move is still called in that round.
        const auto observers = m_observers;
        for (const auto& observer : observers)
            (*observer)(state);
    }

    std::size_t observerCount() const { return m_observers.size(); }

private:
    std::vector<std::shared_ptr<Observer>> m_observers;
};

// A session whose controller pushes live events on its event port. The inputs: the push-button channel
// "s11", the light sensor "ls1" and the motion sensor "ms2".
class LiveEventsTest : public test::light_management::LoggedInFixture
{
protected:
    // Runs at real speed unless a derived fixture says otherwise, since the pacing test measures
    // actual time between events.
    explicit LiveEventsTest(double timeScale = 1.0)
        : LoggedInFixture(timeScale)
    {
    }

    void SetUp() override
    {
        LoggedInFixture::SetUp();
        if (HasFatalFailure())
            return;
        events = std::make_unique<test::SimulatedEventSocket>(
            QHostAddress(controller->host()), test::TestCertificate::primary(), 1234);
        const QStringList ids { QStringLiteral("s11"), QStringLiteral("ls1"), QStringLiteral("ms2") };
        const auto found = test::valueOf(
            get<domain::LogicalDeviceRepository>()->findByIds(foundation::OrderedSet<QString>(ids)));
        // Collects the devices in the order of the ids, whatever order the repository answers in,
        // because the tests compare requests and published id lists in exactly this order.
        for (const QString& id : ids) {
            const auto input = std::ranges::find_if(
                found, [&id](const domain::LogicalDeviceValue& device) { return device->id() == id; });
            ASSERT_NE(input, found.end()) << id.toStdString();
            inputs.append(*input);
        }
        log.take();
    }

    // Builds a holder of its own around the hand-driven life cycle instead of taking the
    // session's. Watching it logs its current state at once, so holderLines() begins with
    // EventManagementInitial() unless the log is emptied afterwards.
    std::shared_ptr<EventManagementCubit> makeHolder(
        std::shared_ptr<domain::KeepAwake> keepAwake = std::make_shared<infra::ScreenSaverKeepAwake>())
    {
        auto holder = std::make_shared<EventManagementCubit>(
            get<infra::IEventManager>(), lifecycle, std::move(keepAwake));
        log.watch(QStringLiteral("live"), *holder);
        return holder;
    }

    QStringList holderLines() const { return log.linesStartingWith(QStringLiteral("live: ")); }
    QStringList subscriptions() const
    {
        return log.linesStartingWith(QStringLiteral("request: POST rest/devices/controls/"));
    }
    // Pushes count events with consecutive values: from 100 and count 10 give 100 to 109, so a
    // listener can check order as well as number.
    void pushMeasures(int from, int count)
    {
        for (int value = from; value < from + count; ++value)
            events->pushText(
                QStringLiteral(R"({"url":"rest/devices/controls/sensors/ls1","measureValue":%1})")
                    .arg(value));
    }

    std::shared_ptr<DrivenLifecycle> lifecycle = std::make_shared<DrivenLifecycle>();
    std::unique_ptr<test::SimulatedEventSocket> events;
    QList<domain::LogicalDeviceValue> inputs;
};

TEST_F(LiveEventsTest, SubscribesEachInputOnceAndPacesABurstOfEvents)
{
    const auto holder = get<EventManagementCubit>();
    std::vector<std::chrono::steady_clock::time_point> published;
    QStringList measures;
    auto watching = holder->stream().listen([&](const app::EventManagementState& state) {
        if (const auto* updated = state.as<app::EventManagementState::ObservableUpdated>()) {
            published.push_back(std::chrono::steady_clock::now());
            measures.append(updated->event->toString());
        }
    });
    log.watch(QStringLiteral("live"), *holder);

    runTask(holder->subscribe(inputs));
    // The repeated call sends no requests but still publishes a state, with an empty list of newly
    // subscribed inputs.
    runTask(holder->subscribe(inputs));
    // Events are pushed only once the connection stands.
    ASSERT_TRUE(waitUntil([this] { return events->openConnections() == 1; }));
    pushMeasures(100, 10);
    ASSERT_TRUE(waitUntil([&published] { return published.size() == 10; }, 10s));

    QStringList paths;
    // Keeps the second and third words of the log line, the method and the path, and drops the
    // leading "request:" and whatever follows the path.
    for (const QString& line : subscriptions())
        paths.append(line.section(u' ', 1, 2));
    EXPECT_EQ(paths,
        QStringList({ "POST rest/devices/controls/switches/s11/event?subscribe",
            "POST rest/devices/controls/sensors/ls1/event?subscribe",
            "POST rest/devices/controls/sensors/ms2/event?subscribe" }));
    EXPECT_EQ(holderLines().mid(0, 3),
        QStringList({ "live: EventManagementInitial()",
            "live: EventManagementObservablesSubscribed(observables: [s11, ls1, ms2])",
            "live: EventManagementObservablesSubscribed(observables: [])" }));
    // value() gives an empty string for a missing index, so a short list fails the check instead
    // of crashing.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(measures.value(i).contains(QString::number(100 + i))) << measures.value(i).toStdString();
    // Each event is published when the pause after the one before has passed; its listeners hear of it a
    // moment later, which may be shorter for one than for the next.
    for (std::size_t i = 1; i < published.size(); ++i)
        EXPECT_GE(published[i] - published[i - 1], EventManagementCubit::eventPause - 5ms) << i;
    EXPECT_EQ(holder->subscribedIds(), foundation::OrderedSet<QString>({ "s11", "ls1", "ms2" }));
}

TEST_F(LiveEventsTest, ARefusedSubscriptionFailsForThatInputOnly)
{
    const auto holder = makeHolder();
    // The path is a pattern, so the question mark is escaped to be matched literally.
    controller->failFirst("POST", QStringLiteral("rest/devices/controls/sensors/ls1/event\\?subscribe"), 500);

    const auto subscribed = runTask(holder->subscribe(inputs));
    settle();

    // The refusal reaches the listeners as a failure state, not the caller as an exception. The
    // three lines are the initial state, the failure for ls1, and the success that names the two
    // others.
    EXPECT_FALSE(subscribed.threw());
    ASSERT_EQ(holderLines().size(), 3);
    EXPECT_TRUE(holderLines()[1].startsWith(QStringLiteral("live: EventManagementFailure(")))
        << holderLines()[1].toStdString();
    EXPECT_EQ(holderLines()[2], "live: EventManagementObservablesSubscribed(observables: [s11, ms2])");
    EXPECT_EQ(holder->subscribedIds(), foundation::OrderedSet<QString>({ "s11", "ms2" }));
}

// Only the last user's going ends the subscriptions on the controller; the holder then starts afresh.
TEST_F(LiveEventsTest, RemovingTheLastUserUnsubscribesAll)
{
    const auto holder = makeHolder();
    // These objects serve as identities for two users of the holder; nothing is called on them.
    QObject first;
    QObject second;
    holder->addListener(&first);
    holder->addListener(&second);
    runTask(holder->subscribe(inputs));
    settle();
    log.take();

    // One user remains after this, so nothing may be written yet.
    runTask(holder->removeListener(&first));
    EXPECT_EQ(writes(), QStringList());
    runTask(holder->removeListener(&second));
    settle();

    EXPECT_EQ(writes(), QStringList({ "request: POST rest/system/subscriptions?unsubscribe" }));
    EXPECT_EQ(holderLines(), QStringList({ "live: EventManagementObservablesUnsubscribed()" }));
    EXPECT_TRUE(holder->subscribedIds().isEmpty());
}

TEST_F(LiveEventsTest, AFailedUnsubscriptionKeepsTheIdsAndStillEnds)
{
    const auto holder = makeHolder();
    runTask(holder->subscribe(inputs));
    controller->failFirst("POST", QStringLiteral("rest/system/subscriptions\\?unsubscribe"), 500);
    settle();
    log.take();

    runTask(holder->unsubscribeAll());
    settle();

    ASSERT_EQ(holderLines().size(), 2);
    EXPECT_TRUE(holderLines()[0].startsWith(QStringLiteral("live: EventManagementFailure(")));
    EXPECT_EQ(holderLines()[1], "live: EventManagementObservablesUnsubscribed()");
    // A successful unsubscription empties this set; after the failed one all three ids remain,
    // although the state published last is the unsubscribed one.
    EXPECT_EQ(holder->subscribedIds().size(), 3);
}

// Closing ends the stream its listeners hear, while two events still wait for the pause after the first; an
// unsubscription after it publishes nothing either.
TEST_F(LiveEventsTest, CloseEndsTheStreamWithEventsStillQueued)
{
    const auto holder = makeHolder();
    QStringList heard;
    // The empty second argument leaves errors unhandled; the third callback runs when the stream
    // is done and marks that point in the list.
    const auto listening = holder->stream().listen(
        [&heard](const app::EventManagementState& state) { heard.append(foundation::textOf(state)); }, {},
        [&heard] { heard.append(QStringLiteral("end")); });
    runTask(holder->subscribe(inputs));
    ASSERT_TRUE(waitUntil([this] { return events->openConnections() == 1; }));
    pushMeasures(200, 3);
    // The three lines are the initial state, the subscription and the event with value 200.
    // Closing must come at this moment, while 201 and 202 are still waiting.
    ASSERT_TRUE(waitUntil([this] { return holderLines().size() == 3; }));

    holder->close();
    runTask(holder->unsubscribeAll());
    ASSERT_TRUE(waitUntil([&heard] { return heard.contains(QStringLiteral("end")); }));
    // Lets calls already posted to the event loop run, so that a state delivered too late would
    // appear behind "end" and fail the comparison.
    test::waitForPostedCalls();

    EXPECT_EQ(heard.mid(heard.size() - 2),
        QStringList({ "EventManagementObservableUpdated(event: LightSensorMeasureUpdated(deviceId: ls1, "
                      "measureValue: 200))",
            "end" }));
}

// The display stays awake from a move to the background until the subscriptions end; further moves
// change nothing, and closing lets it sleep again.
TEST_F(LiveEventsTest, KeepsTheDisplayAwakeFromTheBackgroundToTheEnd)
{
    // On the bus before the first move, so that the holder's first request to keep the display
    // awake finds a service to answer it.
    test::light_management::ScreenSaverStandIn screenSaver;
    ASSERT_TRUE(screenSaver.isRegistered());
    const auto holder = makeHolder();
    runTask(holder->subscribe(inputs));

    lifecycle->move(AppLifecycleState::inactive);
    ASSERT_TRUE(waitUntil([&screenSaver] { return screenSaver.calls().size() == 1; }));
    runTask(holder->unsubscribeAll());
    ASSERT_TRUE(waitUntil([&screenSaver] { return screenSaver.calls().size() == 2; }));
    // The screen saver interface answers Inhibit with a cookie that UnInhibit has to hand back.
    // Here the first cookie is 7 and the second 8, which shows that each release belongs to the
    // latest request.
    EXPECT_EQ(screenSaver.calls(), QStringList({ "Inhibit Quorvane", "UnInhibit 7" }));

    // Of these moves only paused causes a call: resumed asks for nothing, and inactive finds the
    // display already kept awake. Closing releases it, and the move after that no longer reaches
    // the holder.
    lifecycle->move(AppLifecycleState::resumed);
    lifecycle->move(AppLifecycleState::paused);
    lifecycle->move(AppLifecycleState::inactive);
    holder->close();
    lifecycle->move(AppLifecycleState::paused);
    // Calls that must not happen cannot be waited for, so a fixed time passes before the list is
    // compared.
    test::spinEventLoop(300ms);

    EXPECT_EQ(screenSaver.calls(),
        QStringList({ "Inhibit Quorvane", "UnInhibit 7", "Inhibit Quorvane", "UnInhibit 8" }));
    EXPECT_EQ(lifecycle->observerCount(), 0);
}

TEST_F(LiveEventsTest, WithoutAScreenSaverOnlyTheFailureIsLogged)
{
    // Capturing starts before the move, whose failure is the line looked for. No screen saver is
    // registered in this test, so D-Bus answers that the service is unknown.
    test::LogCapture captured;
    const auto holder = makeHolder();

    lifecycle->move(AppLifecycleState::paused);
    runTask(holder->unsubscribeAll());
    test::spinEventLoop(300ms);

    QStringList keepAwakeLines;
    for (const QString& line : captured.lines) {
        if (line.contains(QStringLiteral("Could not keep Application active: ")))
            keepAwakeLines.append(line);
    }
    // One line means that ending the subscriptions did not try to release a display that was never
    // kept awake.
    ASSERT_EQ(keepAwakeLines.size(), 1);
    EXPECT_TRUE(keepAwakeLines.first().contains(QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown")));
    EXPECT_EQ(holderLines().last(), "live: EventManagementObservablesUnsubscribed()");
}

// Time runs twenty times faster, so the controller's silence ends the subscription call in time.
class UnansweredSubscriptionTest : public LiveEventsTest
{
protected:
    UnansweredSubscriptionTest()
        : LiveEventsTest(0.05)
    {
    }
};

TEST_F(UnansweredSubscriptionTest, FailsForThatInputOnly)
{
    const auto holder = makeHolder();
    // The silent input is the first of the three, so the result also shows that the ones behind it
    // are still subscribed after the wait for it has ended.
    controller->failFirst("POST", QStringLiteral("rest/devices/controls/switches/s11/event\\?subscribe"),
        test::Fault::neverAnswer);

    const auto subscribed = runTask(holder->subscribe(inputs), 20s);
    settle();

    EXPECT_FALSE(subscribed.threw());
    ASSERT_EQ(holderLines().size(), 3);
    EXPECT_TRUE(holderLines()[1].startsWith(QStringLiteral("live: EventManagementFailure(")));
    EXPECT_EQ(holderLines()[2], "live: EventManagementObservablesSubscribed(observables: [ls1, ms2])");
}

} // namespace
