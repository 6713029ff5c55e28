#pragma once

#include "foundation/events/event.h"
#include "foundation/streams/stream_controller.h"

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

namespace foundation {

// The application's in-process event bus. fire() never delivers inside the call: each event is delivered by
// a posted call, in firing order, to the subscribers present when it was fired.
// A subscriber of type T receives the events of type T and of every type derived from it; class templates
// give distinct types (UpdateFinished<Group> is not UpdateFinished<LightScene>). A type that is not an Event
// travels as EventValue<T> and is received by on<T> with exactly that type.
class EventBus
{
public:
    template <typename T>
    using Received = std::conditional_t<std::derived_from<T, Event>, std::shared_ptr<const T>, T>;

    template <std::derived_from<Event> E> void fire(std::shared_ptr<E> event)
    {
        Q_ASSERT(event);
        m_events.add(std::shared_ptr<const Event>(std::move(event)));
    }

    template <typename E> void fire(E event)
    {
        if constexpr (std::derived_from<E, Event>)
            m_events.add(std::make_shared<const E>(std::move(event)));
        else
            m_events.add(std::make_shared<const EventValue<E>>(std::move(event)));
    }

    // Keep the returned handle: destroying it ends the subscription.
    template <typename T> [[nodiscard]] StreamSubscription on(std::function<void(const Received<T>&)> onEvent)
    {
        return m_events.stream().listen(
            [onEvent = std::move(onEvent)](const std::shared_ptr<const Event>& event) {
                if constexpr (std::derived_from<T, Event>) {
                    if (auto matching = std::dynamic_pointer_cast<const T>(event))
                        onEvent(matching);
                } else if (auto matching = std::dynamic_pointer_cast<const EventValue<T>>(event)) {
                    onEvent(matching->value());
                }
            });
    }

private:
    StreamController<std::shared_ptr<const Event>> m_events { StreamMode::broadcast, StreamDelivery::posted };
};

} // namespace foundation
