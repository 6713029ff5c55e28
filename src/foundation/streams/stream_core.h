#pragma once

#include "foundation/async/post_call.h"
#include "foundation/streams/listener_guard.h"
#include "foundation/streams/stream_options.h"
#include "foundation/streams/stream_subscription.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

namespace foundation::detail {

struct StreamDone
{
};

template <typename T> using StreamEvent = std::variant<T, std::exception_ptr, StreamDone>;

template <typename T> struct StreamCallbacks
{
    std::function<void(const T&)> onData;
    std::function<void(std::exception_ptr)> onError;
    std::function<void()> onDone;
};

template <typename T> class StreamCore;

// One listener of a stream. Its callbacks stay alive while a delivery to it is running, even when the
// listener cancels itself or its handle is destroyed from inside the callback.
template <typename T> class StreamListener final : public SubscriptionLink
{
public:
    StreamListener(std::weak_ptr<StreamCore<T>> core, StreamCallbacks<T> callbacks)
        : m_core(std::move(core))
        , m_callbacks(std::move(callbacks))
    {
    }

    void cancel() override
    {
        if (!m_active)
            return;
        m_active = false;
        m_backlog.clear();
        if (auto core = m_core.lock())
            core->remove(this);
    }

    bool isActive() const override { return m_active; }

    // Events that a new listener gets before any live one (kept events, the current value, the end).
    void startWith(std::deque<StreamEvent<T>> backlog)
    {
        m_backlog = std::move(backlog);
        m_catchingUp = true;
    }

    void catchUp()
    {
        while (m_active && !m_backlog.empty()) {
            auto event = std::move(m_backlog.front());
            m_backlog.pop_front();
            receive(event);
        }
        m_catchingUp = false;
    }

    // Live events wait behind the backlog so that every listener sees events in the order they were added.
    void deliver(const StreamEvent<T>& event)
    {
        if (!m_active)
            return;
        if (m_catchingUp)
            m_backlog.push_back(event);
        else
            receive(event);
    }

private:
    void receive(const StreamEvent<T>& event)
    {
        if (const auto* value = std::get_if<T>(&event)) {
            if (m_callbacks.onData)
                invokeListener([&] { m_callbacks.onData(*value); });
        } else if (const auto* error = std::get_if<std::exception_ptr>(&event)) {
            if (m_callbacks.onError)
                invokeListener([&] { m_callbacks.onError(*error); });
            else
                logUnhandledStreamError(*error);
        } else {
            cancel();
            if (m_callbacks.onDone)
                invokeListener(m_callbacks.onDone);
        }
    }

    std::weak_ptr<StreamCore<T>> m_core;
    StreamCallbacks<T> m_callbacks;
    bool m_active = true;
    bool m_catchingUp = false;
    std::deque<StreamEvent<T>> m_backlog;
};

// The state shared by a StreamController and its Stream handles.
template <typename T> class StreamCore : public std::enable_shared_from_this<StreamCore<T>>
{
public:
    using Listener = StreamListener<T>;

    StreamCore(StreamMode mode, StreamDelivery delivery)
        : m_mode(mode)
        , m_delivery(delivery)
    {
    }

    StreamSubscription listen(StreamCallbacks<T> callbacks)
    {
        if (m_mode == StreamMode::singleSubscription && m_listenedTo)
            throw std::logic_error("a single-subscription stream can be listened to only once");
        m_listenedTo = true;
        auto listener = std::make_shared<Listener>(this->weak_from_this(), std::move(callbacks));
        auto backlog = initialEvents();
        if (!m_closed)
            m_listeners.push_back(listener);
        if (!backlog.empty()) {
            listener->startWith(std::move(backlog));
            postCall([listener] { listener->catchUp(); });
        }
        return StreamSubscription(listener);
    }

    // Adding to a closed stream does nothing.
    void add(StreamEvent<T> event, bool forcePosted = false)
    {
        if (m_closed)
            return;
        if (std::holds_alternative<StreamDone>(event))
            m_closed = true;
        if (const auto* value = std::get_if<T>(&event); value && m_mode == StreamMode::currentValueFirst)
            m_latest = *value;
        if (m_mode == StreamMode::singleSubscription && !m_listenedTo) {
            m_kept.push_back(std::move(event));
            return;
        }
        if (forcePosted || m_delivery == StreamDelivery::posted)
            post(std::move(event));
        else
            deliverNow(std::move(event));
    }

    void replaceLatest(T value)
    {
        if (!m_closed && m_mode == StreamMode::currentValueFirst)
            m_latest = std::move(value);
    }

    void remove(const Listener* listener)
    {
        std::erase_if(m_listeners, [listener](const auto& entry) { return entry.get() == listener; });
    }

    bool isClosed() const { return m_closed; }
    bool hasListener() const { return !m_listeners.empty(); }
    const std::optional<T>& latest() const { return m_latest; }

private:
    std::deque<StreamEvent<T>> initialEvents()
    {
        std::deque<StreamEvent<T>> events;
        if (m_mode == StreamMode::singleSubscription)
            events.swap(m_kept);
        else if (m_latest)
            events.push_back(*m_latest);
        if (m_closed && m_mode != StreamMode::singleSubscription)
            events.push_back(StreamDone {});
        return events;
    }

    // The listeners that will receive `event`; listeners that ended are dropped from the stream.
    std::vector<std::shared_ptr<Listener>> recipients(const StreamEvent<T>& event)
    {
        if (std::holds_alternative<StreamDone>(event))
            return std::exchange(m_listeners, {});
        return m_listeners;
    }

    void post(StreamEvent<T> event)
    {
        postCall([recipients = recipients(event), event = std::move(event)] {
            for (const auto& listener : recipients)
                listener->deliver(event);
        });
    }

    // An event added by a listener while another is being delivered waits its turn here.
    void deliverNow(StreamEvent<T> event)
    {
        m_synchronousQueue.push_back(std::move(event));
        if (m_delivering)
            return;
        const auto keepAlive = this->shared_from_this(); // a listener may drop the controller meanwhile
        m_delivering = true;
        while (!m_synchronousQueue.empty()) {
            auto next = std::move(m_synchronousQueue.front());
            m_synchronousQueue.pop_front();
            for (const auto& listener : recipients(next))
                listener->deliver(next);
        }
        m_delivering = false;
    }

    const StreamMode m_mode;
    const StreamDelivery m_delivery;
    bool m_closed = false;
    bool m_listenedTo = false;
    bool m_delivering = false;
    std::optional<T> m_latest;
    std::deque<StreamEvent<T>> m_kept;
    std::deque<StreamEvent<T>> m_synchronousQueue;
    std::vector<std::shared_ptr<Listener>> m_listeners;
};

} // namespace foundation::detail
