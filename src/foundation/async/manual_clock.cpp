#include "foundation/async/manual_clock.h"

namespace foundation {

ManualClock::ManualClock(QDateTime start)
    : m_now(std::move(start))
{
}

QDateTime ManualClock::now() const
{
    return m_now;
}

void ManualClock::set(QDateTime time)
{
    m_now = std::move(time);
}

void ManualClock::advance(std::chrono::milliseconds step)
{
    m_now = m_now.addMSecs(step.count());
}

} // namespace foundation
