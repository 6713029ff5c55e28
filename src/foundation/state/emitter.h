#pragma once

#include <functional>
#include <utility>

namespace foundation {

// What an event handler publishes its states through. It outlives neither its holder's close nor the
// holder itself: states emitted after either are dropped.
template <typename State> class Emitter
{
public:
    explicit Emitter(std::function<void(State)> emit)
        : m_emit(std::move(emit))
    {
    }

    void operator()(State state) const { m_emit(std::move(state)); }

private:
    std::function<void(State)> m_emit;
};

} // namespace foundation
