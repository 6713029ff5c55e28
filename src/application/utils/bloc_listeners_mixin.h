#pragma once

#include "misc/listeners.h"

namespace app {

// Gives a state holder a Listeners bag for its subscriptions; closing the holder lets go of them first.
template <typename Holder> class BlocListenersMixin : public Holder
{
public:
    using Holder::Holder;

    void close() override
    {
        m_listeners.dispose();
        Holder::close();
    }

protected:
    foundation::Listeners& listeners() { return m_listeners; }

private:
    foundation::Listeners m_listeners;
};

} // namespace app
