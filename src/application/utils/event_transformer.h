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

} // namespace app
