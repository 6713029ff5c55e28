#pragma once

namespace test {

// Waits past the platform's press-and-hold time with the pointer down, then gives due timers their turn: on a
// loaded machine the wait could end without the event loop having run since the hold timer fell due, and the
// release that followed counted as a tap.
void waitPastPressAndHold();

} // namespace test
