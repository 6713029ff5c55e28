#pragma once

#include "foundation/state/event_transformer.h"

#include <chrono>

namespace app {

// For events that come in bursts (a slider dragged over a light's level): only the last event of a burst
// is handled, 400 ms after it, and the handlers of the passing events never overlap.
inline foundation::EventTransformerFactory debounceSequential()
{
    return foundation::debounce(std::chrono::milliseconds(400), foundation::sequential());
}

// The same for each key apart (a light level per DALI line): the newest event of each key's burst is
// handled, and the handlers of all keys still run one after another.
inline foundation::EventTransformerFactory debounceSequentialByKey()
{
    return foundation::debounceByKey(std::chrono::milliseconds(400), foundation::sequential());
}

} // namespace app
