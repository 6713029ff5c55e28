#pragma once

#include "foundation/streams/first_event.h"
#include "foundation/streams/stream_core.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <memory>

namespace foundation {

// The listening side of a StreamController; cheap to copy, all copies are the same stream.
template <typename T> class Stream
{
public:
    Stream() = default;
    explicit Stream(std::shared_ptr<detail::StreamCore<T>> core)
        : m_core(std::move(core))
    {
    }

    // Never calls a callback inside listen(): what a new listener gets first (kept events, the current
    // value, the end of a closed stream) arrives by a posted call. Keep the returned handle: destroying it
    // cancels the listener. An error event without onError is logged.
    [[nodiscard]] StreamSubscription listen(std::function<void(const T&)> onData,
        std::function<void(std::exception_ptr)> onError = {}, std::function<void()> onDone = {}) const
    {
        Q_ASSERT(m_core);
        return m_core->listen({ std::move(onData), std::move(onError), std::move(onDone) });
    }

    // The next element (on a current-value-first stream: the current value). Throws the stream's error
    // event, StreamEndedError when the stream ends first, TimeoutError after the (scaled) timeout.
    QCoro::Task<T> first(std::chrono::milliseconds timeout) const
    {
        Q_ASSERT(m_core);
        return detail::firstEvent<T>(m_core, timeout);
    }

    bool isValid() const { return m_core != nullptr; }

private:
    std::shared_ptr<detail::StreamCore<T>> m_core;
};

} // namespace foundation
