#pragma once

#include "foundation/streams/stream.h"
#include "foundation/streams/stream_core.h"
#include "foundation/streams/stream_options.h"

#include <exception>
#include <memory>
#include <optional>

namespace foundation {

// The producing side of a stream of T: add events, errors and the end; hand stream() to listeners.
//   StreamController<State> states;                                    // broadcast, posted delivery
//   StreamController<int> level(StreamMode::currentValueFirst, StreamDelivery::synchronous);
// Destroying the controller ends its stream; the listeners learn it by a posted call, never from inside
// the destructor of the controller's owner.
template <typename T> class StreamController
{
public:
    explicit StreamController(
        StreamMode mode = StreamMode::broadcast, StreamDelivery delivery = StreamDelivery::posted)
        : m_core(std::make_shared<detail::StreamCore<T>>(mode, delivery))
    {
    }

    ~StreamController() { m_core->add(detail::StreamDone {}, true); }

    StreamController(const StreamController&) = delete;
    StreamController& operator=(const StreamController&) = delete;

    Stream<T> stream() const { return Stream<T>(m_core); }

    // After close() these do nothing: a producer that finishes late must not fail.
    void add(T value) { m_core->add(detail::StreamEvent<T>(std::in_place_index<0>, std::move(value))); }
    void addError(std::exception_ptr error)
    {
        m_core->add(detail::StreamEvent<T>(std::in_place_index<1>, std::move(error)));
    }
    // On a current-value-first stream: what new listeners get first from now on, without telling the
    // present listeners (a value that was replaced rather than published).
    void replaceLatest(T value) { m_core->replaceLatest(std::move(value)); }
    // Ends the stream: listeners get onDone after the events added before; later listeners get it first
    // thing.
    void close() { m_core->add(detail::StreamDone {}); }

    bool isClosed() const { return m_core->isClosed(); }
    bool hasListener() const { return m_core->hasListener(); }
    // The latest value added to a current-value-first stream; empty in the other modes.
    const std::optional<T>& value() const { return m_core->latest(); }

private:
    std::shared_ptr<detail::StreamCore<T>> m_core;
};

} // namespace foundation
