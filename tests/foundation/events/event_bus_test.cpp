/*
 * Checks an event bus that queues what is fired and hands it to subscribers from the event loop,
 * chosen by type. Types derived from Event also reach subscribers of their base types, while other
 * values are matched by their exact type. Subscribers append to a log, so one list shows both who
 * received an event and in what order.
 */
#include "foundation/async/post_call.h"
#include "foundation/events/event_bus.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

using foundation::Event;
using foundation::EventBus;

namespace {

// A small model of the update events: a family per entity type, with a subtype.
struct Group
{
};
struct LightScene
{
};

template <typename Entity> struct UpdateState : Event
{
    explicit UpdateState(QString label)
        : label(std::move(label))
    {
    }
    QString label;
};

template <typename Entity> struct UpdateFinished : UpdateState<Entity>
{
    using UpdateState<Entity>::UpdateState;
};

// Sits three levels below Event, so one fired object can match subscriptions to itself,
// UpdateFinished<Group>, UpdateState<Group> and Event.
struct RenameGroupFinished : UpdateFinished<Group>
{
    using UpdateFinished<Group>::UpdateFinished;
};

struct ConnectionStarted
{
};
struct ConnectionLost
{
};
using ConnectionState = std::variant<ConnectionStarted, ConnectionLost>;

// The log is captured by reference and must outlive the subscription. The caller has to keep the
// returned object, because destroying it ends the subscription.
template <typename T> auto recordLabels(EventBus& bus, QStringList& log, const QString& subscriber)
{
    return bus.on<T>([&log, subscriber](const std::shared_ptr<const T>& event) {
        log.append(subscriber + QStringLiteral(": ") + event->label);
    });
}

} // namespace

TEST(EventBus, DeliversAfterTheFiringStepInFiringOrder)
{
    EventBus bus;
    QStringList log;
    auto subscription = recordLabels<UpdateState<Group>>(bus, log, QStringLiteral("group"));

    bus.fire(UpdateState<Group>(QStringLiteral("first")));
    foundation::postCall([&log] { log.append(QStringLiteral("posted call")); });
    bus.fire(std::make_shared<UpdateFinished<Group>>(QStringLiteral("second")));
    log.append(QStringLiteral("step end"));
    test::spinEventLoop();

    // Nothing is delivered while the test body is still running, so "step end" comes first. The
    // posted call lands between the two events because both kinds of work keep one common order.
    EXPECT_EQ(log, QStringList({ "step end", "group: first", "posted call", "group: second" }));
}

TEST(EventBus, ASubscriberGetsItsTypeAndItsSubtypesOnly)
{
    EventBus bus;
    QStringList log;
    auto groupStates = recordLabels<UpdateState<Group>>(bus, log, QStringLiteral("group states"));
    auto groupFinished = recordLabels<UpdateFinished<Group>>(bus, log, QStringLiteral("group finished"));
    auto renames = recordLabels<RenameGroupFinished>(bus, log, QStringLiteral("renames"));
    // The entity is a template argument, so the scene types share no base with the group types
    // except Event.
    auto sceneFinished = recordLabels<UpdateFinished<LightScene>>(bus, log, QStringLiteral("scene finished"));
    int everything = 0;
    auto all = bus.on<Event>([&everything](const std::shared_ptr<const Event>&) { ++everything; });

    bus.fire(UpdateState<Group>(QStringLiteral("group progress")));
    bus.fire(UpdateFinished<LightScene>(QStringLiteral("scene done")));
    bus.fire(RenameGroupFinished(QStringLiteral("renamed")));
    test::spinEventLoop();

    // The rename reaches its three matching label subscribers in the order in which they
    // subscribed, not from the most specific type down.
    EXPECT_EQ(log,
        QStringList({ "group states: group progress", "scene finished: scene done", "group states: renamed",
            "group finished: renamed", "renames: renamed" }));
    EXPECT_EQ(everything, 3);
}

TEST(EventBus, ValuesThatAreNotEventsTravelByTheirExactType)
{
    EventBus bus;
    std::optional<ConnectionState> received;
    int texts = 0;
    auto states = bus.on<ConnectionState>([&received](const ConnectionState& state) { received = state; });
    auto other = bus.on<QString>([&texts](const QString&) { ++texts; });

    // The alternative is wrapped in the variant first, because the subscription is for
    // ConnectionState and not for ConnectionLost.
    bus.fire(ConnectionState(ConnectionLost {}));
    test::spinEventLoop();

    ASSERT_TRUE(received);
    EXPECT_TRUE(std::holds_alternative<ConnectionLost>(*received));
    EXPECT_EQ(texts, 0);
}

TEST(EventBus, EndedSubscriptionsAndLaterSubscribersMissTheEvent)
{
    EventBus bus;
    QStringList log;
    auto cancelled = recordLabels<UpdateState<Group>>(bus, log, QStringLiteral("cancelled"));
    std::optional<foundation::StreamSubscription> destroyed
        = recordLabels<UpdateState<Group>>(bus, log, QStringLiteral("destroyed"));

    bus.fire(UpdateState<Group>(QStringLiteral("fired early")));
    // Subscribes after the first event was fired but before it is delivered, and must still miss
    // it.
    auto late = recordLabels<UpdateState<Group>>(bus, log, QStringLiteral("late"));
    cancelled.cancel();
    destroyed.reset();
    bus.fire(UpdateState<Group>(QStringLiteral("fired later")));
    test::spinEventLoop();

    // The two ended subscriptions were active when the first event was fired, yet they get
    // nothing: ending one also drops deliveries still waiting.
    EXPECT_EQ(log, QStringList({ "late: fired later" }));
}
