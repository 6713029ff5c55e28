#pragma once

#include "foundation/events/event_bus.h"
#include "foundation/streams/stream_subscription.h"
#include "foundation/text/text_of.h"
#include "support/controller/simulated_controller.h"

#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace test::light_management {

// One ordered list of what happened in a test, as text lines: the states of the watched holders
// ("<name>: <state>"), the events on the bus ("bus: <event>") and the requests the simulated controller
// received ("request: <method> <path> <body>"). Everything runs on one thread, so the order of the lines is
// the order in which the test's code saw things happen.
class StateLog
{
public:
    // The default format of states and events: their text form.
    struct TextOf
    {
        template <typename T> QString operator()(const T& value) const { return foundation::textOf(value); }
    };

    StateLog();
    ~StateLog();
    StateLog(const StateLog&) = delete;
    StateLog& operator=(const StateLog&) = delete;

    // The holder's current state, then every state it publishes, by `format` (the state's text form unless
    // given).
    template <typename Holder, typename Format = TextOf>
    void watch(const QString& name, const Holder& holder, Format format = {})
    {
        using State = std::decay_t<decltype(holder.state())>;
        add(name + QStringLiteral(": ") + format(holder.state()));
        m_subscriptions.push_back(holder.stream().listen(
            [this, name, format](const State& state) { add(name + QStringLiteral(": ") + format(state)); }));
    }

    // Every event of type E (and its subclasses) fired on `bus` from now on.
    template <typename E, typename Format = TextOf>
    void watchBus(foundation::EventBus& bus, Format format = {})
    {
        using Received = foundation::EventBus::Received<E>;
        m_subscriptions.push_back(bus.on<E>(
            [this, format](const Received& event) { add(QStringLiteral("bus: ") + format(event)); }));
    }

    // Every request `controller` receives from now on.
    void watchRequests(SimulatedController& controller);

    void add(const QString& line) { m_lines.append(line); }
    const QStringList& lines() const { return m_lines; }
    // The lines so far; the log starts empty again.
    QStringList take();
    // The lines that begin with `prefix`, in order ("request: PUT", "groups: ").
    QStringList linesStartingWith(const QString& prefix) const;

private:
    QStringList m_lines;
    std::vector<foundation::StreamSubscription> m_subscriptions;
    std::unique_ptr<QObject> m_context;
};

} // namespace test::light_management
