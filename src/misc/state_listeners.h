#pragma once

#include "misc/listeners.h"

#include <utility>

namespace foundation {

// Adds `listener` to the observable holder `notifier` (with `fireImmediately` it is called at once with the
// current state); disposing `bag` removes it again.
template <typename Notifier, typename Listener>
void listenToState(Listeners& bag, Notifier& notifier, Listener listener, bool fireImmediately = true)
{
    bag.addDisposeHandler(notifier.addListener(std::move(listener), fireImmediately));
}

} // namespace foundation
