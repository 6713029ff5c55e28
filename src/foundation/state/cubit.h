#pragma once

#include "foundation/state/state_equality.h"
#include "foundation/streams/stream_controller.h"

#include <QObject>

namespace foundation {

// Whether the first state a holder publishes is dropped when it equals the initial state. Holders differ:
// most drop it, some publish it once so that their views see a first state in any case.
enum class FirstEqualState {
    dropped,
    published,
};

// An observable state holder. emit() sets state() at once; listeners of stream() learn of the new state
// after the current synchronous step, in the order the states were emitted. A state equal to the current
// one is not published; nothing is published after close(), silently, because asynchronous work often
// finishes after the holder's view is gone. A QObject so that member coroutines can guard `this` with a
// QPointer.
template <typename State> class Cubit : public QObject
{
public:
    explicit Cubit(State initial, FirstEqualState firstEqual = FirstEqualState::dropped)
        : m_state(std::move(initial))
        , m_publishFirstEqual(firstEqual == FirstEqualState::published)
    {
    }

    const State& state() const { return m_state; }
    Stream<State> stream() const { return m_states.stream(); }
    bool isClosed() const { return m_states.isClosed(); }

    // Ends the stream of states; later calls do nothing.
    virtual void close() { m_states.close(); }

protected:
    void emit(State state)
    {
        if (isClosed())
            return;
        const bool firstMayRepeat = m_publishFirstEqual && !m_emitted;
        if (!firstMayRepeat && StateEquality<State>::equal(state, m_state))
            return;
        m_emitted = true;
        m_state = std::move(state);
        m_states.add(m_state);
    }

private:
    State m_state;
    const bool m_publishFirstEqual;
    bool m_emitted = false;
    StreamController<State> m_states { StreamMode::broadcast, StreamDelivery::posted };
};

} // namespace foundation
