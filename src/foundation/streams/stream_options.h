#pragma once

namespace foundation {

enum class StreamMode {
    // Events go to the listeners present when they are added; nothing is kept for later listeners.
    broadcast,
    // One listener only (a second listen() throws std::logic_error); events added before it listens are
    // kept and handed to it first.
    singleSubscription,
    // A broadcast stream that remembers its latest value and hands it to each new listener first.
    currentValueFirst,
};

enum class StreamDelivery {
    // Events reach listeners inside add() (an add() made by a listener is delivered after the current one).
    synchronous,
    // Each event is delivered by a posted call, after the step that added it; listeners present at add().
    posted,
};

} // namespace foundation
