#pragma once

#include "foundation/events/event_bus.h"
#include "foundation/streams/stream.h"

#include <memory>
#include <optional>

namespace app {

class EventBusExtensions
{
public:
    // Fires every element of `stream` on `bus`, in order, until the stream ends. Nobody waits for the
    // forwarding: it keeps itself (and the bus) alive until the end of the stream, which a state holder's
    // stream reaches when the holder closes or goes.
    template <typename T>
    static void handleStream(std::shared_ptr<foundation::EventBus> bus, const foundation::Stream<T>& stream)
    {
        auto forwarding = std::make_shared<std::optional<foundation::StreamSubscription>>();
        *forwarding = stream.listen(
            [bus](const T& element) { bus->fire(element); }, {}, [forwarding] { forwarding->reset(); });
    }
};

} // namespace app
