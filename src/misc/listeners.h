#pragma once

#include "foundation/state/dispose_handler.h"

#include <vector>

namespace foundation {

// A bag of dispose handlers, kept in the order they were added. Its owner disposes it when it lets go of
// what it listens to; the bag can be filled and disposed again afterwards.
class Listeners
{
public:
    Listeners() = default;
    // Whatever is still in the bag is disposed: its callbacks usually refer to the owner, which is going.
    ~Listeners();
    Listeners(const Listeners&) = delete;
    Listeners& operator=(const Listeners&) = delete;

    // A handler already in the bag (a copy of the same handler) leaves the bag unchanged.
    void addDisposeHandler(DisposeHandler handler);

    // Calls every handler once, in the order they were added, and empties the bag. Handlers added while
    // this runs stay for the next dispose.
    void dispose();

    bool isEmpty() const { return m_handlers.empty(); }

private:
    std::vector<DisposeHandler> m_handlers;
};

} // namespace foundation
