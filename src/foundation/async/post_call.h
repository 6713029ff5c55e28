#pragma once

#include <chrono>
#include <functional>
#include <optional>

namespace foundation {

// Runs `call` after the current synchronous step, on the UI thread's event loop. All posted calls share one
// queue and run strictly in the order they were posted; this ordering is what the event bus, posted stream
// delivery and zeroPause() rely on. Calls posted while the queue is being worked off run in a later turn of
// the event loop, so a call that keeps re-posting itself cannot starve timers and input.
// An exception escaping a call is logged at level `exception` and the remaining calls still run.
// Call it from the UI thread only. Without an application object (after shutdown) the call is dropped.
void postCall(std::function<void()> call);

// How long the turn of posted calls that runs now has taken so far; none outside such a turn. Long loops
// count it, so that work the turn's earlier calls did counts against their few milliseconds too. Call it
// from the UI thread only.
std::optional<std::chrono::nanoseconds> postedTurnElapsed();

} // namespace foundation
