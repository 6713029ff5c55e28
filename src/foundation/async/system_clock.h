#pragma once

#include "foundation/async/clock.h"

namespace foundation {

// The operating system's local time.
class SystemClock final : public Clock
{
public:
    QDateTime now() const override;
};

} // namespace foundation
