#pragma once

#include "foundation/streams/stream_subscription.h"
#include "foundation/text/text_of.h"
#include "support/run_task.h"

#include <QStringList>

namespace test {

// The text forms of the states a holder publishes, in order.
template <typename Holder> class StateRecorder
{
public:
    explicit StateRecorder(Holder& holder)
        : m_subscription(
            holder.stream().listen([this](const auto& state) { m_states.append(foundation::textOf(state)); }))
    {
    }

    // What was published since the last call, once the posted deliveries have arrived.
    QStringList take()
    {
        spinEventLoop();
        return std::exchange(m_states, {});
    }

private:
    QStringList m_states;
    foundation::StreamSubscription m_subscription;
};

} // namespace test
