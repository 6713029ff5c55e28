#pragma once

#include <utility>

namespace foundation {

// Base of everything fired on the EventBus. Events are immutable and shared: the bus hands the same
// std::shared_ptr<const Event> to every subscriber.
class Event
{
public:
    virtual ~Event() = default;

protected:
    Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;
};

// Carries a value of a type that is not an Event (a state union, for instance) across the bus.
template <typename T> class EventValue final : public Event
{
public:
    explicit EventValue(T value)
        : m_value(std::move(value))
    {
    }
    const T& value() const { return m_value; }

private:
    T m_value;
};

} // namespace foundation
