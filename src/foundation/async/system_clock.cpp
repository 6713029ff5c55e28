#include "foundation/async/system_clock.h"

namespace foundation {

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

} // namespace foundation
