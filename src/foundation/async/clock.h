#pragma once

#include <QDateTime>

namespace foundation {

// Where "now" comes from. Code that stamps or compares times takes a Clock so tests can fix the time.
class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

} // namespace foundation
