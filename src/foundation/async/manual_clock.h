#pragma once

#include "foundation/async/clock.h"

#include <chrono>

namespace foundation {

// A clock that stands still until it is set or advanced; for tests.
class ManualClock final : public Clock
{
public:
    explicit ManualClock(QDateTime start);

    QDateTime now() const override;
    void set(QDateTime time);
    void advance(std::chrono::milliseconds step);

private:
    QDateTime m_now;
};

} // namespace foundation
