#pragma once

#include "foundation/state/value_notifier.h"
#include "misc/listeners.h"

namespace foundation {

// An observable state holder that also owns the subscriptions it made (its Listeners bag). Disposing lets go
// of those first, so none of them can set a state on the disposed holder.
template <typename T> class DisposableStateNotifier : public ValueNotifier<T>
{
public:
    using ValueNotifier<T>::ValueNotifier;

    void dispose() override
    {
        m_listeners.dispose();
        ValueNotifier<T>::dispose();
    }

protected:
    Listeners& listeners() { return m_listeners; }

private:
    Listeners m_listeners;
};

} // namespace foundation
