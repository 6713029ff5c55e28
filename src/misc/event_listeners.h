#pragma once

#include "foundation/events/event_bus.h"
#include "foundation/registry/get_it.h"
#include "misc/listeners.h"
#include "misc/stream_listeners.h"

#include <utility>

namespace foundation {

// Hands every event of type T (and of its subclasses) on `bus` to `onEvent` (plain or coroutine, not
// waited for); disposing `bag` ends the subscription.
template <typename T, typename OnEvent> void listenToEvent(Listeners& bag, EventBus& bus, OnEvent onEvent)
{
    using Received = EventBus::Received<T>;
    detail::keepIn(bag, bus.on<T>(detail::withoutWaiting<Received>(std::move(onEvent))));
}

// The same on the application's event bus from the registry.
template <typename T, typename OnEvent> void listenToEvent(Listeners& bag, OnEvent onEvent)
{
    listenToEvent<T>(bag, *getIt().get<EventBus>(), std::move(onEvent));
}

} // namespace foundation
